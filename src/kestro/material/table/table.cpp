// kestro.material.table.table: the kit's table component, filled from rows of
// widgets, callables and plain values.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

// Set in body to the built class; render_ui and set_current_item pass it to super_call to reach
// the base classes' own methods.
ClassRef Table;

// Only the keyword arguments reach Serializer.__init__; parent and positional arguments are
// dropped, and the Qt base's __init__ runs later, in renderUi.
void init(handle self, handle /*parent*/, handle /*args*/, handle kwargs) {
    call_keywords(attr(global("Serializer"_n), "__init__"_n), kwargs, self);
}

// Whether the Qt object behind `self` was made (by an earlier renderUi).
bool qt_base_alive(handle self) {
    object shiboken = steal(PyImport_ImportModule("shiboken6"));
    return truthy(call_method(shiboken, "isValid"_n, self));
}

// Builds the Qt base with parent, then sets up header state, columns, theme, header, styles, the
// language hook and finally the rows, in that order, and returns self.
object render_ui(handle self, handle /*ctx*/, handle parent) {
    try {
        super_call(Table, self, "__init__"_n, parent);
    } catch (py::error_already_set& e) {
        // Only Exception subclasses are handled; others, such as KeyboardInterrupt, pass straight
        // through.
        if (!e.matches(PyExc_Exception)) throw;
        // A rendered table is returned as it is; a table whose Qt base could
        // not be made at all is an error for the caller.
        if (qt_base_alive(self)) return borrow(self.ptr());
        throw;
    }
    call(attr(global("TableBase"_n), "_setUpUi"_n), self);
    call_method(self, "setObjectName"_n, concat("Table-"_n, identity(self)));
    set_attr(self, "_header_items"_n, steal(PyList_New(0)));
    auto [selected_all, set_selected_all] = unpack<2>(call(global("useState"_n), false));
    set_attr(self, "_selectedAll"_n, selected_all);
    set_attr(self, "_setSlectedAll"_n, set_selected_all);
    // Columns come from the length of _tableHead, so three titles give three columns, and they are
    // set before _setup_header runs.
    const Py_ssize_t columns = length(attr(self, "_tableHead"_n));
    call_method(self, "setColumnCount"_n, static_cast<long long>(columns));
    call_method(call_method(self, "verticalHeader"_n), "hide"_n);
    call_method(self, "setViewportMargins"_n, 0, 0, 0, 0);
    if (truthy(attr(self, "_sortingEnabled"_n))) call_method(self, "setSortingEnabled"_n, true);
    set_attr(self, "theme"_n, call(global("useTheme"_n)));
    call_method(self, "_setup_header"_n);
    object dependencies = list_of(attr(attr(self, "theme"_n), "state"_n));
    // The effect depends only on theme.state; the direct call on the next line sets the sheet
    // during this render as well.
    call(global("useEffect"_n), attr(self, "_set_stylesheet"_n), dependencies, kw("component"_n, self));
    call_method(self, "_set_stylesheet"_n);
    call_method(attr(global("i18n"_n), "langChanged"_n), "connect"_n, attr(self, "_setup_header"_n));
    call_method(self, "update_data"_n);
    return borrow(self.ptr());
}

// Turns _sx into QSS text: a dict goes through get_qss_style, a callable is called once and its
// dict or string result is used likewise, and a string is kept; a falsy or other value, or a
// callable returning 42, gives "".
object sx_declarations(handle self) {
    object sx = attr(self, "_sx"_n);
    if (!truthy(sx)) return to_object(""_n);
    if (is_dict(sx)) return call(global("get_qss_style"_n), sx);
    if (is_callable(sx)) {
        object result = call(sx);
        if (is_dict(result)) return call(global("get_qss_style"_n), result);
        if (is_str(result)) return result;
        return to_object(""_n);
    }
    if (is_str(sx)) return sx;
    return to_object(""_n);
}

// The theme is fetched anew, so the _theme argument is unused; the sheet is the TavTableWidget
// root styles followed by the sx declarations.
void set_stylesheet(handle self, handle /*_theme*/) {
    set_attr(self, "theme"_n, call(global("useTheme"_n)));
    object components = attr(attr(self, "theme"_n), "components"_n);
    // isBorderVisible is only ever set to true here, along with giving the widget the application
    // style again.
    if (truthy(attr(self, "_isBorderVisible"_n))) {
        call_method(self, "setProperty"_n, "isBorderVisible"_n, true);
        call_method(self, "setStyle"_n, call_method(global("QApplication"_n), "style"_n));
    }
    object styles = call_method(item(components, "TavTableWidget"_n), "get"_n, "styles"_n);
    object root = item(styles, "root"_n);
    call_method(self, "setStyleSheet"_n,
                concat("\n                "_n, root, "\n                "_n, sx_declarations(self), "\n            "_n));
}

// Given rows replace _children; None keeps the current ones, and no children at all changes
// nothing. The row count is set first, so a shorter list drops surplus rows, then each row's _data
// fills columns 0, 1, 2 and on.
void update_data(handle self, handle rows) {
    if (!is_none(rows)) set_attr(self, "_children"_n, rows);
    object children = attr(self, "_children"_n);
    if (is_none(children)) return;
    const Py_ssize_t count = length(children);
    call_method(self, "setRowCount"_n, static_cast<long long>(count));

    object QWidget = global("QWidget"_n);
    object QTableWidgetItem = global("QTableWidgetItem"_n);
    object set_item = attr(self, "setItem"_n);
    object set_cell_widget = attr(self, "setCellWidget"_n);
    for (Py_ssize_t r = 0; r < count; ++r) {
        object row_index = steal(PyLong_FromSsize_t(r));
        object cells = attr(item(children, row_index), "_data"_n);
        object iterator = steal(PyObject_GetIter(cells.ptr()));
        long long c = 0;
        // PyIter_Next returns null both at the end and on an error; the check after the loop tells
        // the two apart.
        for (PyObject* next; (next = PyIter_Next(iterator.ptr())) != nullptr; ++c) {
            object cell = steal(next);
            if (is_instance(cell, QWidget)) {
                call(set_cell_widget, row_index, c, cell);
            } else if (is_callable(cell)) {
                // Only a string or widget result is placed; a callable returning None leaves the
                // cell as it was.
                object result = call(cell);
                if (is_str(result)) {
                    call(set_item, row_index, c, call(QTableWidgetItem, result));
                } else if (is_instance(result, QWidget)) {
                    // _indexRow is only updated on widgets that already have it, so it matches the
                    // row they are placed in.
                    if (has_attr(result, "_indexRow"_n)) set_attr(result, "_indexRow"_n, row_index);
                    call(set_cell_widget, row_index, c, result);
                }
            } else if (PyLong_Check(cell.ptr())) {
                // QTableWidgetItem(int) would take the number as the item's type and show nothing.
                call(set_item, row_index, c, call(QTableWidgetItem, steal(PyObject_Str(cell.ptr()))));
            } else {
                // Floats and other values go to QTableWidgetItem as they are; True passes
                // PyLong_Check above, so it shows as "True".
                call(set_item, row_index, c, call(QTableWidgetItem, cell));
            }
        }
        // Checked once per row, so an iterator error surfaces as an exception instead of just
        // ending the row.
        if (PyErr_Occurred()) throw_error();
    }
    call_method(self, "resizeRowsToContents"_n);
}

// Calls self.setCurrentItem, so Table's own version runs and updateSelectedRows follows.
void set_current_cell(handle self, handle row, handle column, handle command) {
    call_method(self, "setCurrentItem"_n, call_method(self, "item"_n, row, column), command);
}

// A falsy command, including None, calls the base with the item alone; either way
// updateSelectedRows then runs.
void set_current_item(handle self, handle item_, handle command) {
    if (truthy(command)) super_call(Table, self, "setCurrentItem"_n, item_, command);
    else super_call(Table, self, "setCurrentItem"_n, item_);
    call_method(self, "updateSelectedRows"_n);
}

// Read and written through the bool Qt property selectRightClickedRow made in body.
object is_select_right_clicked_row(handle self) { return attr(self, "_isSelectRightClickedRow"_n); }

void set_select_right_clicked_row(handle self, handle is_select) {
    set_attr(self, "_isSelectRightClickedRow"_n, is_select);
}

void body(Module& m) {
    m.set("uuid", steal(PyImport_ImportModule("uuid")));
    m.from_import("typing", {"Union", "Optional", "Dict", "TYPE_CHECKING", "Callable"});
    m.from_import("PySide6.QtWidgets", {"QTableWidget", "QWidget", "QTableWidgetItem", "QApplication"});
    m.from_import("PySide6.QtCore", {"Property"});
    m.from_import("kestro.hooks", {"useState", "useEffect"});
    m.from_import("kestro.material.styles", {"get_qss_style"});
    m.from_import("kestro.material.styles", {"useTheme"});
    m.from_import("kestro.i18n.use_translation", {"translate", "i18n"});
    m.from_import("kestro.material.table_base", {"TableBase"});
    m.from_import("kestro.material.component", {"Component", "RenderContext"});
    m.from_import("._serializer", {"Serializer"});

    // The base order QTableWidget, Component, TableBase, Serializer decides where super_call
    // lookups land.
    ClassBuilder cls(m, "Table",
                     {m.get("QTableWidget"), m.get("Component"), m.get("TableBase"), m.get("Serializer")});
    cls.method<&init>("__init__", {arg("self"), arg("parent", none()), star_args("args"), star_kwargs("kwargs")});
    cls.method<&render_ui>("renderUi",
                           {arg("self"), arg("ctx", none()).annotated("RenderContext"),
                            arg("parent", none()).annotated("Optional[QWidget]")},
                           "QWidget");
    cls.method<&set_stylesheet>("_set_stylesheet", {arg("self"), arg("_theme", none())});
    cls.method<&update_data>("update_data", {arg("self"), arg("rows", none())});
    cls.method<&set_current_cell>("setCurrentCell",
                                  {arg("self"), arg("row").typed(ParamType::Int).annotated("int"),
                                   arg("column").typed(ParamType::Int).annotated("int"), arg("command", none())});
    cls.method<&set_current_item>("setCurrentItem", {arg("self"), arg("item"), arg("command", none())});
    object getter = cls.method<&is_select_right_clicked_row>("isSelectRightClickedRow", {arg("self")});
    object setter =
        cls.method<&set_select_right_clicked_row>("setSelectRightClickedRow", {arg("self"), arg("isSelect")});
    cls.attr("selectRightClickedRow", call(m.get("Property"), m.get("bool"), getter, setter));
    Table.set(cls.create());
    m.set("Table", Table);
}

}  // namespace

KESTRO_MODULE(table, body)
