// Class creation as a class statement does it, and calls to the next class in
// the method resolution order (what `super()` does inside a method).
#pragma once

#include <Python.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/function.h"
#include "runtime/module.h"
#include "runtime/object.h"
#include "runtime/signature.h"

namespace kestro {

// `__name` inside class `Name` is stored as `_Name__name`.
std::string mangle(const char* class_name, const char* name);

// The most derived metaclass of `bases` (TypeError on a conflict).
object most_derived_metaclass(handle bases);

// Builds one class: the namespace is prepared by the metaclass of the bases
// and filled in source order, then the metaclass creates the class.
class ClassBuilder {
public:
    ClassBuilder(const Module& module, const char* name, std::vector<object> bases, const char* doc = nullptr);

    // A method; its body takes one handle per parameter (the instance first).
    template <auto F>
    object method(const char* name, std::vector<Param> params, const char* return_annotation = nullptr,
                  const char* doc = nullptr) {
        object f = function<F>(name, std::move(params), return_annotation, doc);
        add(name, f);
        return f;
    }

    template <auto F>
    object class_method(const char* name, std::vector<Param> params, const char* return_annotation = nullptr,
                        const char* doc = nullptr) {
        object f = function<F>(name, std::move(params), return_annotation, doc);
        add(name, steal(PyClassMethod_New(f.ptr())));
        return f;
    }

    // `@classmethod @functools.lru_cache(maxsize=...)`: the memo is keyed by
    // the class it is called through and by the arguments.
    template <auto F>
    object cached_class_method(const char* name, std::vector<Param> params, long maxsize = 128,
                               const char* return_annotation = nullptr, const char* doc = nullptr) {
        object cached = lru_cache(function<F>(name, std::move(params), return_annotation, doc), maxsize);
        add(name, steal(PyClassMethod_New(cached.ptr())));
        return cached;
    }

    template <auto F>
    object static_method(const char* name, std::vector<Param> params, const char* return_annotation = nullptr,
                         const char* doc = nullptr) {
        object f = function<F>(name, std::move(params), return_annotation, doc);
        add(name, steal(PyStaticMethod_New(f.ptr())));
        return f;
    }

    // Any other class attribute: Signal and Property objects, constants.
    void attr(const char* name, handle value) { add(name, value); }

    object create();

private:
    template <auto F>
    object function(const char* name, std::vector<Param> params, const char* return_annotation, const char* doc) {
        return make_function<F>(std::make_unique<Signature>(name, std::move(params), return_annotation),
                                info(name, doc));
    }
    FunctionInfo info(const char* name, const char* doc);
    void add(const char* name, handle value);
    static object lru_cache(handle function, long maxsize);

    const Module& module_;
    std::string name_;
    object bases_;
    object metaclass_;
    object namespace_dict_;
    object module_name_;
    std::vector<object> qualnames_;  // kept alive for the functions' info
};

// A class created by a module body, kept for the methods that need it (super
// calls) for the life of the process.
class ClassRef {
public:
    void set(handle cls) {
        Py_XDECREF(cls_);
        cls_ = Py_NewRef(cls.ptr());
    }
    handle get() const { return cls_; }
    operator handle() const { return cls_; }

private:
    PyObject* cls_ = nullptr;
};

// `super(cls, self).<name>`: the attribute found in the classes after `cls` in
// the resolution order of `self`'s type, bound to `self`. A `self` that is
// neither an instance nor a subclass of `cls` is refused as `super()` refuses it.
object super_attr(handle cls, handle self, PyObject* name);

template <class... A>
object super_call(handle cls, handle self, PyObject* name, A&&... args) {
    return call(super_attr(cls, self, name), std::forward<A>(args)...);
}

}  // namespace kestro
