// Closures: compiled functions made at run time that keep values captured
// where they are made, as a lambda or a nested function does. They carry
// __code__, __defaults__ and __name__ like every compiled function, so the Qt
// binding can connect them as slots and count the arguments they take.
#pragma once

#include <Python.h>

#include <memory>
#include <utility>
#include <vector>

#include "runtime/function.h"
#include "runtime/module.h"
#include "runtime/object.h"
#include "runtime/signature.h"

namespace kestro {

namespace detail {
template <auto F, std::size_t... C, std::size_t... I>
PyObject* invoke_closure(PyObject* captured, PyObject* const* slots, std::index_sequence<C...>,
                         std::index_sequence<I...>) {
    using R = decltype(F(handle(PyTuple_GET_ITEM(captured, C))..., handle(slots[I])...));
    if constexpr (std::is_void_v<R>) {
        F(handle(PyTuple_GET_ITEM(captured, C))..., handle(slots[I])...);
        return Py_NewRef(Py_None);
    } else {
        object result = F(handle(PyTuple_GET_ITEM(captured, C))..., handle(slots[I])...);
        return result.release().ptr();
    }
}

template <auto F, std::size_t Captured>
PyObject* closure_trampoline(PyObject* captured, PyObject* const* slots) {
    try {
        return invoke_closure<F>(captured, slots, std::make_index_sequence<Captured>{},
                                 std::make_index_sequence<arity<decltype(F)>::value - Captured>{});
    } catch (...) {
        set_error_from_current_exception();
        return nullptr;
    }
}
}  // namespace detail

// A function of the running module whose body `F` takes the captured values
// first, then one handle per parameter:
//     closure<&emit_value>("<lambda>", "Panel.addColumn.<locals>.<lambda>", {arg("i"), arg("n", index)}, self)
// Defaults may differ from one closure to the next; the parameter names of one
// body never do, so its code object is made once.
template <auto F, class... C>
object closure(const char* name, const char* qualname, std::vector<Param> params, C&&... captured) {
    constexpr std::size_t count = sizeof...(C);
    static_assert(detail::arity<decltype(F)>::value >= count, "the body takes every captured value");
    auto signature = std::make_unique<Signature>(name, std::move(params));
    if (signature->slot_count() + count != detail::arity<decltype(F)>::value)
        raise(PyExc_SystemError, "closure body and argument table disagree on the parameter count");
    object values[] = {object(), to_object(std::forward<C>(captured))...};
    object tuple = steal(PyTuple_New(count));
    for (std::size_t i = 0; i < count; ++i) PyTuple_SET_ITEM(tuple.ptr(), i, values[i + 1].release().ptr());
    object qualified = to_object(qualname);
    object module_name = global("__name__"_n);
    static PyObject* code = nullptr;  // kept for the life of the process
    if (code == nullptr) code = signature->code(qualified.ptr(), module_name.ptr()).release().ptr();
    return make_closure(std::move(signature), nullptr, &detail::closure_trampoline<F, count>, tuple,
                        FunctionInfo{qualified.ptr(), module_name.ptr()}, handle(code));
}

}  // namespace kestro
