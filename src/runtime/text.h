// Building texts the way an f-string does.
#pragma once

#include "runtime/object.h"

namespace kestro {

namespace detail {
// Joins `count` str objects into one new str, without an intermediate list.
inline object join_texts(const object* pieces, std::size_t count) {
    Py_ssize_t length = 0;
    Py_UCS4 widest = 127;
    for (std::size_t i = 0; i < count; ++i) {
        length += PyUnicode_GET_LENGTH(pieces[i].ptr());
        const Py_UCS4 piece_widest = PyUnicode_MAX_CHAR_VALUE(pieces[i].ptr());
        if (piece_widest > widest) widest = piece_widest;
    }
    object text = steal(PyUnicode_New(length, widest));
    Py_ssize_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Py_ssize_t n = PyUnicode_GET_LENGTH(pieces[i].ptr());
        if (PyUnicode_CopyCharacters(text.ptr(), at, pieces[i].ptr(), 0, n) < 0) throw_error();
        at += n;
    }
    return text;
}
}  // namespace detail

// Concatenates its pieces: a str is inserted unchanged, any other value as its
// formatted text form (`format(value, "")`).
template <class... A>
object concat(A&&... pieces) {
    const object parts[] = {format(to_object(std::forward<A>(pieces)))...};
    return detail::join_texts(parts, sizeof...(A));
}

}  // namespace kestro
