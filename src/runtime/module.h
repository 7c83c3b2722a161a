// Module start-up and the module namespace.
//
// A module library defines one body function and names it with
// KESTRO_MODULE(name, body): the host then loads it in two steps (create,
// execute). The execute step runs the body once per process: importing or
// reloading the module again gives back the first module object; only after
// a body that failed does a later import run it again, on a new module. A
// module is loaded into one interpreter of a process only.
#pragma once

#include <Python.h>

#include <initializer_list>

#include "runtime/function.h"
#include "runtime/object.h"
#include "runtime/signature.h"

namespace kestro {

// One name of a `from X import ...`: `"List"` or `{"List", "TList"}` (imported as).
struct ImportName {
    const char* name;
    const char* as;
    ImportName(const char* n) : name(n), as(n) {}
    ImportName(const char* n, const char* a) : name(n), as(a) {}
};

// The namespace the body fills, in source order.
class Module {
public:
    explicit Module(handle module);

    handle module() const { return module_; }
    handle dict() const { return dict_; }
    object name() const;

    // `from <module> import a, b as c`; a leading "." or ".." makes the import
    // package-relative. A missing name raises ImportError "cannot import name %S".
    void from_import(const char* module, std::initializer_list<ImportName> names);

    // A module-level function; its body takes one handle per parameter.
    template <auto F>
    object function(const char* name, std::vector<Param> params, const char* return_annotation = nullptr,
                     const char* doc = nullptr) {
        object qualname = to_object(name);
        object f = make_function<F>(std::make_unique<Signature>(name, std::move(params), return_annotation),
                                    FunctionInfo{qualname.ptr(), this->name().ptr(), doc});
        set(name, f);
        return f;
    }

    void set(const char* name, handle value) const;
    object get(const char* name) const;

private:
    handle module_;
    handle dict_;
};

// A module global of the running module by name: its namespace, then the
// builtins, else NameError, as a global name in a Python function.
object global(PyObject* name);

using ModuleBody = void (*)(Module&);

PyObject* module_init(const char* name, ModuleBody body);

}  // namespace kestro

#define KESTRO_MODULE(name, body) \
    extern "C" __attribute__((visibility("default"))) PyObject* PyInit_##name() { return ::kestro::module_init(#name, body); }
