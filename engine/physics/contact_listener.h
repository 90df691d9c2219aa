#pragma once

namespace engine {

class Collider;

// Components that want contact reports implement this beside Component. Each
// beginning contact is reported once to the components of both objects involved.
class ContactListener {
public:
    // `other` entered this object's trigger, or this object's collider entered `other`'s trigger.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    // A collision with `other` began.
    virtual void OnCollisionEnter(Collider& other) { (void)other; }

protected:
    ~ContactListener() = default;
};

}  // namespace engine
