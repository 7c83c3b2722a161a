// Compiled closures: a function made inside another one's run, carrying the objects it captured,
// as a nested `def` does in Python.
//
// The function is declared once, as a prototype (its name, qualified name, parameters and the
// number of captures); each `bind` then makes a new function object that shares the prototype's
// argument table, code object and defaults and holds its own captures. The body takes one handle
// per parameter, followed by one per capture.
#pragma once

#include <Python.h>

#include <memory>
#include <vector>

#include "runtime/function.h"
#include "runtime/module.h"

namespace kestro {

object make_closure_prototype(std::unique_ptr<Signature> signature, Trampoline body, const FunctionInfo& info,
                              std::size_t capture_count);
object bind_captures(handle prototype, handle captures);

class Closure {
public:
    // `captures` is the number of handles the body takes after its parameters.
    template <auto F>
    void define(const Module& module, const char* name, const char* qualname, std::vector<Param> params,
                std::size_t captures, const char* return_annotation = nullptr, const char* doc = nullptr) {
        auto signature = std::make_unique<Signature>(name, std::move(params), return_annotation);
        if (signature->slot_count() + captures != detail::arity<decltype(F)>::value)
            raise(PyExc_SystemError, "closure body and argument table disagree on the parameter count");
        object qualified = to_object(qualname);
        object prototype = make_closure_prototype(std::move(signature), &detail::trampoline<F>,
                                                  FunctionInfo{qualified.ptr(), module.name().ptr(), doc}, captures);
        Py_XSETREF(prototype_, prototype.release().ptr());  // kept for the life of the process
    }

    template <class... A>
    object bind(A&&... captures) const {
        object tuple = steal(PyTuple_Pack(sizeof...(A), to_object(std::forward<A>(captures)).ptr()...));
        return bind_captures(prototype_, tuple);
    }

private:
    PyObject* prototype_ = nullptr;
};

}  // namespace kestro
