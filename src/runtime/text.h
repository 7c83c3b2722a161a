// Building texts the way an f-string does.
#pragma once

#include "runtime/object.h"

namespace kestro {

// Concatenates its pieces: a str is inserted unchanged, any other value as its
// formatted text form (`format(value, "")`).
template <class... A>
object concat(A&&... pieces) {
    object parts[] = {format(to_object(std::forward<A>(pieces)))...};
    constexpr Py_ssize_t n = sizeof...(A);
    object list = steal(PyList_New(n));
    for (Py_ssize_t i = 0; i < n; ++i) PyList_SET_ITEM(list.ptr(), i, parts[i].release().ptr());
    return steal(PyUnicode_Join(""_n, list.ptr()));
}

}  // namespace kestro
