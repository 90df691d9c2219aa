#pragma once
// The GL entry points the renderer uses, loaded at run time. GLES 3.0's header
// serves both builds: desktop GL 3.3 core has every one of these functions.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <cstddef>
#include <initializer_list>

namespace engine::gl {

#define ENGINE_GL_FUNCTIONS(X)                                   \
    X(PFNGLGETSTRINGPROC, GetString)                             \
    X(PFNGLGETERRORPROC, GetError)                               \
    X(PFNGLVIEWPORTPROC, Viewport)                               \
    X(PFNGLSCISSORPROC, Scissor)                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                           \
    X(PFNGLCLEARPROC, Clear)                                     \
    X(PFNGLENABLEPROC, Enable)                                   \
    X(PFNGLDISABLEPROC, Disable)                                 \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                             \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                             \
    X(PFNGLDEPTHMASKPROC, DepthMask)                             \
    X(PFNGLFRONTFACEPROC, FrontFace)                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                             \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                             \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                             \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                             \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)               \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
    X(PFNGLGENTEXTURESPROC, GenTextures)                         \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
    X(PFNGLREADPIXELSPROC, ReadPixels)                           \
    X(PFNGLFINISHPROC, Finish)                                   \
    X(PFNGLFLUSHPROC, Flush)                                     \
    X(PFNGLFENCESYNCPROC, FenceSync)                             \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                   \
    X(PFNGLDELETESYNCPROC, DeleteSync)

// Entry points a driver may lack (WebGL has none of these): null when it does.
#define ENGINE_GL_OPTIONAL_FUNCTIONS(X)              \
    X(PFNGLGETPROGRAMBINARYPROC, GetProgramBinary)   \
    X(PFNGLPROGRAMBINARYPROC, ProgramBinary)         \
    X(PFNGLPROGRAMPARAMETERIPROC, ProgramParameteri) \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)

#define ENGINE_GL_DECLARE(type, name) extern type name;
ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
ENGINE_GL_OPTIONAL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

// Looks every entry point up; false (with the first missing name) when one is absent.
// The optional ones are looked up too and left null when absent.
using ProcLoader = void* (*)(const char* name);
// The loader is a plain function pointer, so a lambda with captures cannot be passed. Check the
// result before drawing: after false, at least one pointer cannot be called.
bool LoadFunctions(ProcLoader loader, const char** missing);

// One float attribute of a vertex record: its number of floats and its offset in the record.
struct FloatAttrib {
    // Floats, not bytes: GL accepts 1 to 4.
    GLint size;
    // Bytes from the start of the record, as offsetof gives them.
    std::size_t offset;
};

// Lays out records of type V in the bound array buffer for the bound vertex array:
// the attributes take locations 0, 1, ... in list order.
template <class V>
void FloatAttribs(std::initializer_list<FloatAttrib> attribs) {
    GLuint index = 0;
    for (const FloatAttrib& a : attribs) {
        EnableVertexAttribArray(index);
        // The stride is the whole record, so attributes may be interleaved: position, uv and
        // colour of 3, 2 and 4 packed floats sit at 0, 12 and 20 in a 36-byte record. With an
        // array buffer bound, GL reads the last argument as a byte offset into it, hence the cast.
        // The call also stores that buffer in the vertex array, so both must be bound beforehand.
        VertexAttribPointer(index, a.size, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(a.offset));
        // Locations follow the list alone, so reordering it means renumbering the vertex shader's
        // inputs.
        ++index;
    }
}

}  // namespace engine::gl
