// Closures: compiled functions made at run time that carry values captured
// when they were made, as a nested `def` reads names of its enclosing call
// (the decorator a decorator factory returns, for example).
#pragma once

#include <Python.h>

#include <memory>
#include <vector>

#include "runtime/function.h"
#include "runtime/signature.h"

namespace kestro {

// The body `F` takes the captured values first, then one handle per parameter.
template <auto F, class... C>
object make_closure(const char* name, std::vector<Param> params, const FunctionInfo& info, C&&... captured) {
    if (params.size() + sizeof...(C) != detail::arity<decltype(F)>::value)
        raise(PyExc_SystemError, "closure body and argument table disagree on the parameter count");
    object values = steal(PyTuple_New(sizeof...(C)));
    Py_ssize_t i = 0;
    ((PyTuple_SET_ITEM(values.ptr(), i++, to_object(std::forward<C>(captured)).release().ptr())), ...);
    return make_function(std::make_unique<Signature>(name, std::move(params)), &detail::trampoline<F>, info, values);
}

}  // namespace kestro
