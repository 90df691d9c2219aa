#pragma once
#include <string>

#include "engine/core/component.h"
#include "toolkit/core/handler.h"
#include "toolkit/core/log.h"
#include "toolkit/core/typed_names.h"
#include "toolkit/ui/game_links.h"

namespace KestrelTools::Binders {

// Shows the value stored under `key` in the game's data store on one element.
// Binds when it starts and shows the stored value, or `defaultValue` when the
// store holds none of type T; `defaultValue` is never written to the store.
template <class T>
class ZBindAbstract : public engine::Component, public Core::UsesNames {
public:
    T defaultValue{};
    std::string key;
    bool global = false;

    template <class F>
    static void SceneFields(F& field) {
        field("defaultValue", &ZBindAbstract::defaultValue);
        field("key", &ZBindAbstract::key);
        field("global", &ZBindAbstract::global);
    }

    void OnStart() override {
        Core::ObservableData& data = GameLinks::Of(engine()).Data();
        if (global)
            data.BindGlobal<T>(key, Handler());
        else
            data.Bind<T>(key, Handler());
        SetValue(data.Get<T>(key, defaultValue));
    }

    void NamesUsed(std::vector<Core::NameInfo>& out) const override {
        out.push_back(Core::InfoOf<Core::BusType<T>>(Core::NameKind::Key, key, Core::kReads));
    }

    void OnDestroyed() override {
        // a binding the store already dropped at a scene unload is simply not found
        Core::ObservableData& data = GameLinks::Of(engine()).Data();
        if (global)
            data.UnbindGlobal<T>(key, Handler());
        else
            data.Unbind<T>(key, Handler());
    }

protected:
    virtual void SetValue(T value) = 0;

    // "Label (KestrelTools.Binders.ZBindLabel): key = value"
    void TraceValue(const T& value) { Core::Log::TraceFormat(&object(), "{0}: {1} = {2}", *this, key, value); }

private:
    Core::Handler<T> Handler() { return Core::Handler<T>::template Of<&ZBindAbstract::SetValue>(this); }
};

}  // namespace KestrelTools::Binders
