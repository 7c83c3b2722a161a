// The compiled function: the host object behind every published function and
// method of a module.
//
// It carries what the host and the Qt binding read off a Python function:
// __name__, __qualname__, __module__, __doc__, __defaults__, __kwdefaults__,
// __annotations__ and a __code__ with the right argument names, each made
// once. Accessed through an instance it binds as a real bound method
// (types.MethodType), which the Qt binding needs to call an override of a Qt
// virtual and to connect a method as a slot. Calls go through vectorcall.
#pragma once

#include <Python.h>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "runtime/object.h"
#include "runtime/signature.h"

namespace kestro {

// Runs a function body on already-checked argument slots.
using Trampoline = PyObject* (*)(PyObject* const* slots);

struct FunctionInfo {
    PyObject* qualname;     // for __qualname__ and the code object
    PyObject* module_name;  // for __module__
    const char* doc = nullptr;
};

// `captured` (a tuple) makes a closure: its values reach the body before the
// arguments. `code_object` may hand over a code object made earlier for the
// same parameters; by default one is made from the signature.
object make_function(std::unique_ptr<Signature> signature, Trampoline body, const FunctionInfo& info,
                     handle captured = handle(), handle code_object = handle());

// Converts a C++ exception escaping a body into the host's raised exception.
void set_error_from_current_exception();

namespace detail {
template <class F>
struct arity;
template <class R, class... A>
struct arity<R (*)(A...)> : std::integral_constant<std::size_t, sizeof...(A)> {
    static_assert((std::is_same_v<A, handle> && ...), "function bodies take their arguments as handles");
};

template <auto F, std::size_t... I>
PyObject* invoke(PyObject* const* slots, std::index_sequence<I...>) {
    using R = decltype(F(handle(slots[I])...));
    if constexpr (std::is_void_v<R>) {
        F(handle(slots[I])...);
        return Py_NewRef(Py_None);
    } else {
        object result = F(handle(slots[I])...);
        return result.release().ptr();
    }
}

template <auto F>
PyObject* trampoline(PyObject* const* slots) {
    try {
        return invoke<F>(slots, std::make_index_sequence<arity<decltype(F)>::value>{});
    } catch (...) {
        set_error_from_current_exception();
        return nullptr;
    }
}
}  // namespace detail

// The body `F` takes one handle per parameter of `signature`, in declaration
// order, and returns an object (or nothing, for None).
template <auto F>
object make_function(std::unique_ptr<Signature> signature, const FunctionInfo& info) {
    if (signature->slot_count() != detail::arity<decltype(F)>::value)
        raise(PyExc_SystemError, "function body and argument table disagree on the parameter count");
    return make_function(std::move(signature), &detail::trampoline<F>, info);
}

}  // namespace kestro
