// kestro.material.data_grid.cellstore: the data grid's table model over
// column and row mappings.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

// Holds the created class for init's super_call and is set once at the end of body.
ClassRef DataGridModel;

// Fixed Qt values, read once when the module runs and kept for the process.
struct QtValues {
    // Integer values of the roles, so that plain int roles can be compared without calling into
    // the host.
    long display_role, edit_role, alignment_role, foreground_role, font_role;
    // Enumeration members kept next to the values, for roles that are not plain ints. Each pointer
    // holds an owned reference for the life of the process.
    PyObject* display_role_object;
    PyObject* edit_role_object;
    PyObject* alignment_role_object;
    PyObject* horizontal;
    PyObject* vertical;
    PyObject* item_flags;    // selectable | editable | drag | drop | enabled
    PyObject* drop_actions;  // move | copy
    PyObject* background_roles;  // [Qt.BackgroundRole]
    PyObject* text_roles;        // [Qt.DisplayRole, Qt.EditRole]
    PyObject* align_right;
    PyObject* align_center;
    PyObject* align_left;
    PyTypeObject* model_index;  // QModelIndex, and its methods as unbound descriptors
    // Unbound row and column of QModelIndex, which index_part calls with an index as the only
    // argument.
    PyObject* index_row;
    PyObject* index_column;
};
// Filled by read_qt_values while body runs. Every method reads it, so none may run before then.
QtValues qt;

object qt_attr(PyObject* name) { return attr(global("Qt"_n), name); }

// Whether a plain int equals `value`; one too large for a C long equals none.
bool int_is(handle number, long value) {
    int overflow = 0;
    const long v = PyLong_AsLongAndOverflow(number.ptr(), &overflow);
    // -1 together with a set error means the conversion failed, for example for a role with no
    // integer value, and that error is raised. -1 alone is an ordinary value.
    if (v == -1 && PyErr_Occurred()) throw_error();
    // For example, 2**70 sets overflow and gives false without raising.
    return overflow == 0 && v == value;
}

// Compares a role with one of the roles above: a plain int by value, anything
// else by the host's equality with the enumeration member.
bool role_is(handle role, long value, PyObject* member) {
    // Only exact ints are compared by value, so int subclasses take the equality path.
    if (PyLong_CheckExact(role.ptr())) return int_is(role, value);
    return truthy(steal(PyObject_RichCompare(role.ptr(), member, Py_EQ)));
}

// `mapping.get(key)`, straight from the table for a plain dict.
object get_key(handle mapping, PyObject* key) {
    // PyDict_GetItemRef gives a new reference, or null for an absent key, and returns -1 on error,
    // such as an unhashable key. An absent key yields None, just as dict.get does.
    if (PyDict_CheckExact(mapping.ptr())) {
        PyObject* value = nullptr;
        if (PyDict_GetItemRef(mapping.ptr(), key, &value) < 0) throw_error();
        return value ? steal(value) : none();
    }
    return call_method(mapping, "get"_n, borrow(key));
}

// A column's header: its true "headerName", else "".
object header_name(handle column) {
    // A callable name is returned as it is here; retranslateUi later passes it through translate.
    if (!truthy(call_method(column, "get"_n, "headerName"_n))) return to_object(""_n);
    return call_method(column, "get"_n, "headerName"_n);
}

// Horizontal display headers come from _headerNames by section. Vertical ones are 1-based row
// numbers as text, so section 0 shows "1". For any orientation, the foreground role gives the
// theme's secondary text colour and the font role gives bold Arial at size 10. Every other case
// gives None.
object header_data(handle self, handle section, handle orientation, handle role) {
    const bool display = int_is(role, qt.display_role);
    if (equals(orientation, qt.horizontal) && display) return item(attr(self, "_headerNames"_n), section);
    if (equals(orientation, qt.vertical) && display)
        return steal(PyObject_Str(steal(PyNumber_Add(section.ptr(), to_object(1).ptr())).ptr()));
    if (int_is(role, qt.foreground_role)) {
        object colour = attr(attr(attr(attr(self, "theme"_n), "palette"_n), "text"_n), "secondary"_n);
        return call(global("QColor"_n), colour);
    }
    if (int_is(role, qt.font_role)) {
        object font = call(global("QFont"_n));
        call_method(font, "setFamily"_n, "Arial"_n);
        call_method(font, "setPointSize"_n, 10);
        call_method(font, "setBold"_n, true);
        return font;
    }
    return none();
}

// Collects header names from the columns, initialises QAbstractTableModel with the parent, and
// stores the parent, columns, rows and an empty colors dict. It connects set_data to the parent's
// setIndexWidget, so the parent must have that method. retranslateUi then rebuilds the names
// straight away, translating callable ones.
void init(handle self, handle parent, handle columns, handle rows) {
    object names = steal(PyList_New(0));
    object iterator = steal(PyObject_GetIter(columns.ptr()));
    while (PyObject* next = PyIter_Next(iterator.ptr())) {
        object column = steal(next);
        if (PyList_Append(names.ptr(), header_name(column).ptr()) < 0) throw_error();
    }
    // PyIter_Next returns null both when the iteration is done and on error, so this check tells
    // the two apart.
    if (PyErr_Occurred()) throw_error();
    set_attr(self, "_headerNames"_n, names);
    super_call(DataGridModel, self, "__init__"_n, parent);
    set_attr(self, "_parent"_n, parent);
    set_attr(self, "_columns"_n, columns);
    set_attr(self, "_rows"_n, rows);
    // colors maps (row, column) tuples to the colours that change_color records.
    set_attr(self, "colors"_n, steal(PyDict_New()));
    // Each set_data emission calls the parent's setIndexWidget with the emitted index and widget.
    call_method(attr(self, "set_data"_n), "connect"_n, attr(parent, "setIndexWidget"_n));
    object dependencies = list_of(attr(global("i18n"_n), "langChanged"_n));
    // Registered with the language-change signal as its dependency, then called once to fill
    // _headerNames with translated names.
    call(global("useEffect"_n), attr(self, "retranslateUi"_n), dependencies);
    call_method(self, "retranslateUi"_n);
}

// Rebuilds _headerNames from the current columns, passing each callable header name through
// translate and keeping strings as they are. The old list is replaced, not edited.
void retranslate_ui(handle self) {
    object names = steal(PyList_New(0));
    object iterator = steal(PyObject_GetIter(attr(self, "_columns"_n).ptr()));
    while (PyObject* next = PyIter_Next(iterator.ptr())) {
        object column = steal(next);
        object name = header_name(column);
        if (is_callable(name)) name = call(global("translate"_n), name);
        if (PyList_Append(names.ptr(), name.ptr()) < 0) throw_error();
    }
    if (PyErr_Occurred()) throw_error();
    set_attr(self, "_headerNames"_n, names);
}

void restran_ui(handle /*self*/) {}

// Returns the length of _rows whatever parent index is passed.
object row_count(handle self, handle /*n*/) {
    return to_object(static_cast<long long>(length(attr(self, "_rows"_n))));
}

object column_count(handle self, handle /*n*/) {
    return to_object(static_cast<long long>(length(attr(self, "_columns"_n))));
}

// Every cell is selectable, editable, draggable, a drop target and enabled, whatever the index.
object flags(handle /*self*/, handle /*index*/) { return borrow(qt.item_flags); }

object supported_drop_actions(handle /*self*/) { return borrow(qt.drop_actions); }

// Hands a cell's widget to the parent view by emitting set_data, which __init__ connected to
// setIndexWidget.
void thread_set_index_model(handle self, handle index, handle widget) {
    call_method(attr(self, "set_data"_n), "emit"_n, index, widget);
}

// Reads the row mapping at the index's row under the column's field key. A column without "field"
// looks up the key None.
object cell_value(handle self, handle index, handle column) {
    object row = item(attr(self, "_rows"_n), call_method(index, "row"_n));
    return item(row, get_key(column, "field"_n));
}

// A cell whose text cannot be made prints the error's text and shows "".
object cell_error(py::error_already_set& e) {
    // Only ordinary exceptions are absorbed. Others, such as KeyboardInterrupt, are rethrown
    // unchanged.
    if (!e.matches(PyExc_Exception)) throw;
    object text = steal(PyObject_Str(e.value().ptr()));
    call(global("print"_n), text);
    return to_object(""_n);
}

// Cell text on the general path. A column with a true renderCell shows "", a string value is
// returned as it is, and any other value becomes its str, so 42 shows "42". Lookup errors, such as
// a short row or an absent field, go through cell_error.
object cell_text(handle self, handle index) {
    try {
        object column = item(attr(self, "_columns"_n), call_method(index, "column"_n));
        if (truthy(get_key(column, "renderCell"_n))) return to_object(""_n);
        object value = cell_value(self, index, column);
        if (PyUnicode_Check(value.ptr())) return value;
        return steal(PyObject_Str(value.ptr()));
    } catch (py::error_already_set& e) {
        return cell_error(e);
    }
}

// Sorts a role into one of the three cases data answers: cell text, column alignment or nothing.
enum class RoleKind { Text, Alignment, Other };

// Shiboken looks attributes up slowly on a model index; its method
// descriptors, called with the index, skip that lookup.
object index_part(PyObject* method, handle index) {
    // A one-argument vectorcall with no keywords is the same as calling method(index).
    PyObject* args[] = {index.ptr()};
    return steal(PyObject_Vectorcall(method, args, 1, nullptr));
}

// `seq[i]` for a position known to be non-negative, straight from a plain list.
object at(handle sequence, const object& position, long long i) {
    // The size check keeps the raw read in range. Positions past the end, and any other kind of
    // sequence, fall back to the ordinary lookup and its usual IndexError.
    if (PyList_CheckExact(sequence.ptr()) && i < PyList_GET_SIZE(sequence.ptr()))
        return borrow(PyList_GET_ITEM(sequence.ptr(), i));
    return item(sequence, position);
}

// The view's own calls: a QModelIndex and a plain int role. A model index is
// valid exactly when its row and column are not negative, and reading them has
// no effect, so roles without an answer are settled before touching the index.
object data_for_view(handle self, handle index, long role) {
    RoleKind kind = RoleKind::Other;
    if (role == qt.display_role || role == qt.edit_role) kind = RoleKind::Text;
    else if (role == qt.alignment_role) kind = RoleKind::Alignment;
    // A role that is neither text nor alignment returns None before the index is read at all.
    if (kind == RoleKind::Other) return none();
    object row = index_part(qt.index_row, index);
    object column = index_part(qt.index_column, index);
    const long long r = as_long(row), c = as_long(column);
    // An invalid index, such as QModelIndex(), has row and column -1 and so gives None.
    if (r < 0 || c < 0) return none();
    // Alignment depends only on the column's "align" key: "right", "center", or anything else,
    // absent included, for left.
    if (kind == RoleKind::Alignment) {
        object align = get_key(at(attr(self, "_columns"_n), column, c), "align"_n);
        if (equals(align, "right"_n)) return borrow(qt.align_right);
        if (equals(align, "center"_n)) return borrow(qt.align_center);
        return borrow(qt.align_left);
    }
    // Gives the same results as cell_text, but reads columns and rows through at, using the row
    // and column already read.
    try {
        object column_mapping = at(attr(self, "_columns"_n), column, c);
        if (truthy(get_key(column_mapping, "renderCell"_n))) return to_object(""_n);
        object row_mapping = at(attr(self, "_rows"_n), row, r);
        object value = item(row_mapping, get_key(column_mapping, "field"_n));
        if (PyUnicode_Check(value.ptr())) return value;
        return steal(PyObject_Str(value.ptr()));
    } catch (py::error_already_set& e) {
        return cell_error(e);
    }
}

// Two paths give the same answers. An exact QModelIndex with an int role that fits in a C long
// goes to data_for_view. Anything else, such as an index subclass or an enum role, is checked with
// isValid and compared through role_is. The default role is ForegroundRole, which both paths
// answer with None.
object data(handle self, handle index, handle role) {
    if (Py_TYPE(index.ptr()) == qt.model_index && PyLong_CheckExact(role.ptr())) {
        int overflow = 0;
        const long r = PyLong_AsLongAndOverflow(role.ptr(), &overflow);
        if (overflow == 0) return data_for_view(self, index, r);
    }
    if (!truthy(call_method(index, "isValid"_n))) return none();
    if (role_is(role, qt.display_role, qt.display_role_object) || role_is(role, qt.edit_role, qt.edit_role_object))
        return cell_text(self, index);
    if (role_is(role, qt.alignment_role, qt.alignment_role_object)) {
        object column = item(attr(self, "_columns"_n), call_method(index, "column"_n));
        object align = get_key(column, "align"_n);
        if (equals(align, "right"_n)) return borrow(qt.align_right);
        if (equals(align, "center"_n)) return borrow(qt.align_center);
        return borrow(qt.align_left);
    }
    return none();
}

// Uses the host's rich comparison and its truth value, so a value with its own __eq__ or __ne__
// decides the result.
bool host_equal(handle a, handle b, int op) { return truthy(steal(PyObject_RichCompare(a.ptr(), b.ptr(), op))); }

// Stores value under the column's field in the row mapping at the index's row. The row object is
// changed in place, so any other holder of that row sees the new value.
void write_cell(handle self, handle index, handle value) {
    object row = item(attr(self, "_rows"_n), call_method(index, "row"_n));
    object column = item(attr(self, "_columns"_n), call_method(index, "column"_n));
    if (PyObject_SetItem(row.ptr(), get_key(column, "field"_n).ptr(), value.ptr()) < 0) throw_error();
}

// Reads the current value first, using " " when the row or column position is out of range; other
// lookup errors propagate. Only the edit role writes: an empty string is refused, a changed value
// is stored and announced through dataChanged, and an unchanged value is written back as it was.
// Returns whether the edit was accepted.
object set_data(handle self, handle index, handle value, handle role) {
    if (!truthy(call_method(index, "isValid"_n))) return to_object(false);
    object current;
    try {
        object row = item(attr(self, "_rows"_n), call_method(index, "row"_n));
        object column = item(attr(self, "_columns"_n), call_method(index, "column"_n));
        current = item(row, get_key(column, "field"_n));
    } catch (py::error_already_set& e) {
        if (!e.matches(PyExc_IndexError)) throw;
        current = to_object(" "_n);
    }
    if (!role_is(role, qt.edit_role, qt.edit_role_object)) return to_object(false);
    // For example, clearing a cell to "" leaves it as it was and returns False.
    if (host_equal(value, ""_n, Py_EQ)) return to_object(false);
    // Typing "5" into a cell that holds 5 counts as a change, since a str never equals an int, so
    // the string "5" is stored.
    if (host_equal(value, current, Py_NE)) {
        try {
            write_cell(self, index, value);
        } catch (py::error_already_set&) {
            return to_object(false);
        }
        // Other views and proxies of this model learn of the new value.
        call_method(attr(self, "dataChanged"_n), "emit"_n, index, index, borrow(qt.text_roles));
        return to_object(true);
    }
    write_cell(self, index, current);
    return to_object(true);
}

// Goes through setData with its default edit role, so the same rules apply: "" is refused, and
// only a changed value emits dataChanged.
void update_item(handle self, handle row, handle col, handle value) {
    object ix = call_method(self, "index"_n, row, col);
    call_method(self, "setData"_n, ix, value);
}

// Records the colour under the (row, column) key of colors, then emits dataChanged for the
// background role of that single cell.
void change_color(handle self, handle row, handle column, handle color) {
    object ix = call_method(self, "index"_n, row, column);
    object key = steal(PyTuple_Pack(2, row.ptr(), column.ptr()));
    if (PyObject_SetItem(attr(self, "colors"_n).ptr(), key.ptr(), color.ptr()) < 0) throw_error();
    call_method(attr(self, "dataChanged"_n), "emit"_n, ix, ix, borrow(qt.background_roles));
}

// Reads every value stored in qt from the Qt namespace and QModelIndex, keeping an owned reference
// to each object. It must run after those names are imported and before DataGridModel is created.
void read_qt_values() {
    object roles = qt_attr("ItemDataRole"_n);
    // Writes the role's integer value through the reference and returns the member, handing its
    // reference to the caller.
    auto role = [&](PyObject* name, long& value) {
        object member = attr(roles, name);
        value = static_cast<long>(as_long(member));
        return member.release().ptr();
    };
    qt.display_role_object = role("DisplayRole"_n, qt.display_role);
    qt.edit_role_object = role("EditRole"_n, qt.edit_role);
    qt.alignment_role_object = role("TextAlignmentRole"_n, qt.alignment_role);
    // headerData compares the foreground and font roles only as ints, so their members are
    // released at once.
    Py_DECREF(role("ForegroundRole"_n, qt.foreground_role));
    Py_DECREF(role("FontRole"_n, qt.font_role));
    qt.horizontal = qt_attr("Horizontal"_n).release().ptr();
    qt.vertical = qt_attr("Vertical"_n).release().ptr();
    // The flags are combined once with the host's | operator, and flags returns this same object
    // for every index.
    qt.item_flags = (qt_attr("ItemIsDropEnabled"_n) | qt_attr("ItemIsEnabled"_n) | qt_attr("ItemIsEditable"_n) |
                     qt_attr("ItemIsSelectable"_n) | qt_attr("ItemIsDragEnabled"_n))
                        .release()
                        .ptr();
    qt.drop_actions = (qt_attr("MoveAction"_n) | qt_attr("CopyAction"_n)).release().ptr();
    // PyList_SET_ITEM takes over the reference it is given, so each item is released from its
    // holder first.
    qt.background_roles = steal(PyList_New(1)).release().ptr();
    PyList_SET_ITEM(qt.background_roles, 0, attr(roles, "BackgroundRole"_n).release().ptr());
    qt.text_roles = steal(PyList_New(2)).release().ptr();
    PyList_SET_ITEM(qt.text_roles, 0, Py_NewRef(qt.display_role_object));
    PyList_SET_ITEM(qt.text_roles, 1, Py_NewRef(qt.edit_role_object));
    // AlignRight, AlignCenter and AlignLeft, each with AlignVCenter.
    qt.align_right = to_object(130).release().ptr();
    qt.align_center = to_object(132).release().ptr();
    qt.align_left = to_object(129).release().ptr();
    // The type object, together with the unbound row and column taken from it, lets data recognise
    // an exact QModelIndex and read it without attribute lookups.
    object model_index = global("QModelIndex"_n);
    qt.model_index = reinterpret_cast<PyTypeObject*>(model_index.ptr());
    qt.index_row = attr(model_index, "row"_n).release().ptr();
    qt.index_column = attr(model_index, "column"_n).release().ptr();
    // The type's reference is released from its holder and kept, because qt.model_index points to
    // it for the rest of the process.
    model_index.release();
}

// The imports come first because read_qt_values and the methods read Qt, QModelIndex and the other
// names as globals.
void body(Module& m) {
    m.from_import("collections.abc", {"Callable"});
    m.from_import("PySide6.QtCore", {"QAbstractTableModel", "Qt", "Signal", "QModelIndex"});
    m.from_import("PySide6.QtGui", {"QColor", "QFont"});
    m.from_import("kestro.i18n.use_translation", {"translate", "i18n"});
    m.from_import("kestro.hooks", {"useEffect"});
    read_qt_values();

    ClassBuilder cls(m, "DataGridModel", {m.get("QAbstractTableModel")});
    // set_data is a class-level Signal carrying two objects, an index and a widget.
    cls.attr("set_data", call(m.get("Signal"), m.get("object"), m.get("object")));
    cls.method<&header_data>("headerData", {arg("self"), arg("section").typed(ParamType::Int).annotated("int"),
                                            arg("orientation").annotated("Qt.Orientation"),
                                            arg("role").typed(ParamType::Int).annotated("int")});
    cls.method<&init>("__init__", {arg("self"), arg("parent", none()), arg("columns", none()), arg("rows", none())});
    cls.method<&retranslate_ui>("retranslateUi", {arg("self")});
    cls.method<&restran_ui>("restranUi", {arg("self")});
    // rowCount and columnCount accept an optional parent index as n.
    cls.method<&row_count>("rowCount", {arg("self"), arg("n", none())});
    cls.method<&column_count>("columnCount", {arg("self"), arg("n", none())});
    cls.method<&flags>("flags", {arg("self"), arg("index")});
    cls.method<&supported_drop_actions>("supportedDropActions", {arg("self")});
    cls.method<&thread_set_index_model>("_thread_set_index_model", {arg("self"), arg("index"), arg("widget")});
    cls.method<&data>("data", {arg("self"), arg("index"), arg("role", qt_attr("ForegroundRole"_n))});
    // setData defaults to the edit role, the only role for which it writes.
    cls.method<&set_data>("setData", {arg("self"), arg("index"), arg("value"),
                                      arg("role", attr(qt_attr("ItemDataRole"_n), "EditRole"_n))});
    cls.method<&update_item>("update_item", {arg("self"), arg("row"), arg("col"), arg("value")});
    cls.method<&change_color>("change_color", {arg("self"), arg("row"), arg("column"), arg("color")});
    DataGridModel.set(cls.create());
    m.set("DataGridModel", DataGridModel);
}

}  // namespace

KESTRO_MODULE(cellstore, body)
