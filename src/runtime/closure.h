// Closures: compiled functions made at run time that keep values captured
// where they are made, as a lambda or a nested `def` does. They carry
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
    return make_function(std::move(signature), &detail::trampoline<F>, FunctionInfo{qualified.ptr(), module_name.ptr()},
                         tuple, handle(code));
}

}  // namespace kestro
