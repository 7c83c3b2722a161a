// kestro.material.picker_base._reelsheet: the pop-up panel of cycling columns
// with confirm and cancel buttons.
#include <algorithm>

#include "runtime/runtime.h"

using namespace kestro;

namespace {

ClassRef PickerPanel;
// Qt values read once at load; kept for the life of the process.
ClassRef window_flags, translucent_background, align_center, minimum_size, expanding, out_quad, opacity_property;

object qt(PyObject* name) { return attr(global("Qt"_n), name); }
long long call_long(handle o, PyObject* name) { return as_long(call_method(o, name)); }

// Creates the child widgets and layouts, then wires them together in the init-widget step.
// itemHeight, 37, sets the height of each column item and of the mask. The mask widget is handed
// the same list object that addColumn later appends columns to.
void init(handle self, handle parent) {
    super_call(PickerPanel, self, "__init__"_n, kw("parent"_n, parent));
    set_attr(self, "itemHeight"_n, to_object(37));
    set_attr(self, "listWidgets"_n, steal(PyList_New(0)));
    set_attr(self, "view"_n, call(global("QFrame"_n), self));
    set_attr(self, "itemMaskWidget"_n, call(global("ItemMaskWidget"_n), attr(self, "listWidgets"_n), self));
    set_attr(self, "hSeparatorWidget"_n, call(global("SeparatorWidget"_n), qt("Horizontal"_n), attr(self, "view"_n)));
    object icons = attr(global("KESTRO_ASSETS"_n), "ICONS"_n);
    set_attr(self, "yesButton"_n,
             call(global("QPushButton"_n), kw("icon"_n, call(global("QIcon"_n), attr(icons, "DONE"_n)))));
    set_attr(self, "cancelButton"_n,
             call(global("QPushButton"_n), kw("icon"_n, call(global("QIcon"_n), attr(icons, "CLOSE"_n)))));
    set_attr(self, "hBoxLayout"_n, call(global("QHBoxLayout"_n), self));
    set_attr(self, "listLayout"_n, call(global("QHBoxLayout"_n)));
    set_attr(self, "buttonLayout"_n, call(global("QHBoxLayout"_n)));
    set_attr(self, "vBoxLayout"_n, call(global("QVBoxLayout"_n), attr(self, "view"_n)));
    // This has to come last, because the wiring step reads every attribute set above.
    call_method(self, "_PickerPanel__initWidget"_n);
}

// The value list is read at the moment the signal fires, one current text per column.
void emit_confirmed(handle self) {
    call_method(attr(self, "confirmed"_n), "emit"_n, call_method(self, "value"_n));
}

void init_widget(handle self) {
    // The panel is a frameless popup without the system shadow, over a translucent background.
    // What shows is the view frame with its own drop shadow, which setShadowEffect adds with its
    // defaults.
    call_method(self, "setWindowFlags"_n, window_flags.get());
    call_method(self, "setAttribute"_n, translucent_background.get());
    call_method(self, "setShadowEffect"_n);

    object h_box = attr(self, "hBoxLayout"_n);
    // The outer margins are 12, 8, 12 and 20. resizeEvent, exec and _onAniValueChanged all read
    // them back from the layout.
    call_method(h_box, "setContentsMargins"_n, 12, 8, 12, 20);
    call_method(h_box, "addWidget"_n, attr(self, "view"_n), 1, align_center.get());
    call_method(h_box, "setSizeConstraint"_n, minimum_size.get());

    object v_box = attr(self, "vBoxLayout"_n);
    call_method(v_box, "setSpacing"_n, 0);
    call_method(v_box, "setContentsMargins"_n, 0, 0, 0, 0);
    // The column row and the button row each get stretch 1, with a horizontal separator between
    // them.
    call_method(v_box, "addLayout"_n, attr(self, "listLayout"_n), 1);
    call_method(v_box, "addWidget"_n, attr(self, "hSeparatorWidget"_n));
    call_method(v_box, "addLayout"_n, attr(self, "buttonLayout"_n), 1);
    call_method(v_box, "setSizeConstraint"_n, minimum_size.get());

    object buttons = attr(self, "buttonLayout"_n);
    object yes = attr(self, "yesButton"_n);
    object cancel = attr(self, "cancelButton"_n);
    call_method(buttons, "setSpacing"_n, 6);
    call_method(buttons, "setContentsMargins"_n, 3, 3, 3, 3);
    call_method(buttons, "addWidget"_n, yes);
    call_method(buttons, "addWidget"_n, cancel);
    call_method(yes, "setSizePolicy"_n, expanding.get(), expanding.get());
    call_method(cancel, "setSizePolicy"_n, expanding.get(), expanding.get());

    object yes_clicked = attr(yes, "clicked"_n);
    // fadeOut is connected before the emitting lambda, so on a click the fade starts first and the
    // value is emitted right after. The panel is deleted only when the fade animation finishes.
    call_method(yes_clicked, "connect"_n, attr(self, "_fadeOut"_n));
    call_method(yes_clicked, "connect"_n,
                closure<&emit_confirmed>("<lambda>", "PickerPanel.__initWidget.<locals>.<lambda>", {}, self));
    // Cancel fades the panel out without emitting anything.
    call_method(attr(cancel, "clicked"_n), "connect"_n, attr(self, "_fadeOut"_n));

    call_method(attr(self, "view"_n), "setObjectName"_n, "view"_n);

    set_attr(self, "theme"_n, call(global("useTheme"_n)));
    object dependencies = list_of(attr(attr(self, "theme"_n), "state"_n));
    // The stylesheet is applied now and again whenever the theme's state changes.
    call(global("useEffect"_n), attr(self, "_set_stylesheet"_n), dependencies, kw("component"_n, self));
    call_method(self, "_set_stylesheet"_n);
}

void set_stylesheet(handle self) { call_method(self, "setStyleSheet"_n, call(global("get_stylesheet"_n))); }

// offset may be any sequence; it is turned into a tuple and spread as arguments, so the default
// (0, 8) calls setOffset(0, 8). The view's effect is cleared before the new one is set.
void set_shadow_effect(handle self, handle blur_radius, handle offset, handle color) {
    object view = attr(self, "view"_n);
    set_attr(self, "shadowEffect"_n, call(global("QGraphicsDropShadowEffect"_n), view));
    object effect = attr(self, "shadowEffect"_n);
    call_method(effect, "setBlurRadius"_n, blur_radius);
    object pair = steal(PySequence_Tuple(offset.ptr()));
    call_with(attr(effect, "setOffset"_n), pair, handle());
    call_method(effect, "setColor"_n, color);
    call_method(view, "setGraphicsEffect"_n, none());
    call_method(view, "setGraphicsEffect"_n, effect);
}

// index is the column's position, fixed when the column was added; the emitted text is that of the
// new current item.
void emit_column_value(handle self, handle current, handle index) {
    call_method(attr(self, "columnValueChanged"_n), "emit"_n, index, call_method(current, "text"_n));
}

// A vertical separator goes before every column but the first, so n columns have n - 1 separators.
// Scrolling a column repaints the mask. The position bound into the change handler is the count
// before the append: 0 for the first column, 1 for the second.
void add_column(handle self, handle items, handle width, handle align) {
    object columns = attr(self, "listWidgets"_n);
    object list_layout = attr(self, "listLayout"_n);
    if (truthy(columns))
        call_method(list_layout, "addWidget"_n, call(global("SeparatorWidget"_n), qt("Vertical"_n)));
    object size = call(global("QSize"_n), width, attr(self, "itemHeight"_n));
    object column = call(global("CycleListWidget"_n), items, size, align, self);
    call_method(attr(attr(column, "vScrollBar"_n), "valueChanged"_n), "connect"_n,
                attr(attr(self, "itemMaskWidget"_n), "update"_n));
    object index = to_object(static_cast<long long>(length(columns)));
    call_method(attr(column, "currentItemChanged"_n), "connect"_n,
                closure<&emit_column_value>("<lambda>", "PickerPanel.addColumn.<locals>.<lambda>",
                                            {arg("i"), arg("n", index)}, self));
    call_method(columns, "append"_n, column);
    call_method(list_layout, "addWidget"_n, column);
}

// The mask is the view's width minus 3 and one item high. With the default margins of left 12 and
// top 8, it is moved to (14, 156).
void resize_event(handle self, handle /*e*/) {
    object mask = attr(self, "itemMaskWidget"_n);
    const long long view_width = call_long(attr(self, "view"_n), "width"_n);
    call_method(mask, "resize"_n, view_width - 3, attr(self, "itemHeight"_n));
    object margins = call_method(attr(self, "hBoxLayout"_n), "contentsMargins"_n);
    call_method(mask, "move"_n, call_long(margins, "left"_n) + 2, call_long(margins, "top"_n) + 148);
}

object current_text(handle column) { return call_method(call_method(column, "currentItem"_n), "text"_n); }

object value(handle self) {
    object texts = steal(PyList_New(0));
    for_each(attr(self, "listWidgets"_n), [&](handle column) {
        if (PyList_Append(texts.ptr(), current_text(column).ptr()) < 0) throw_error();
    });
    return texts;
}

// When the number of values differs from the number of columns, nothing changes. For example, two
// values for three columns is a no-op.
void set_value(handle self, handle values) {
    object columns = attr(self, "listWidgets"_n);
    if (length(values) != length(columns)) return;
    // Both are copied first: a column may change either while it selects.
    object texts = steal(PySequence_List(values.ptr()));
    object targets = steal(PySequence_List(columns.ptr()));
    // Taking the smaller size keeps the loop inside both copies even if a length changed after the
    // check above.
    const Py_ssize_t pairs = std::min(PyList_GET_SIZE(texts.ptr()), PyList_GET_SIZE(targets.ptr()));
    for (Py_ssize_t i = 0; i < pairs; ++i)
        call_method(borrow(PyList_GET_ITEM(targets.ptr(), i)), "setSelectedItem"_n,
                    borrow(PyList_GET_ITEM(texts.ptr(), i)));
}

// The column at `index`, or null when the index is outside 0 .. len(listWidgets) - 1.
// As in `0 <= index < len(...)`, a negative index is refused before the columns are read.
object column_in_range(handle self, handle index) {
    // With three columns, indexes 0 to 2 give a column, while 3 and -1 give null. An int too large
    // for long long is caught through the overflow flag and is not raised as an error.
    int overflow = 0;
    const long long i = PyLong_AsLongLongAndOverflow(index.ptr(), &overflow);
    if (i == -1 && PyErr_Occurred()) throw_error();
    if (overflow < 0 || (overflow == 0 && i < 0)) return object();
    object columns = attr(self, "listWidgets"_n);
    const Py_ssize_t count = length(columns);
    if (overflow > 0 || i >= count) return object();
    return item(columns, index);
}

// An index out of range gives None. The current text must be exactly str or None; anything else,
// including a subclass of str, raises TypeError.
object column_value(handle self, handle index) {
    object column = column_in_range(self, index);
    if (!column) return none();
    object text = current_text(column);
    if (!PyUnicode_CheckExact(text.ptr()) && !is_none(text)) {
        PyErr_Format(PyExc_TypeError, "Expected %s, got %.200s", "str", Py_TYPE(text.ptr())->tp_name);
        throw_error();
    }
    return text;
}

// An index out of range is ignored without error.
void set_column_value(handle self, handle index, handle text) {
    object column = column_in_range(self, index);
    if (column) call_method(column, "setSelectedItem"_n, text);
}

// Unlike columnValue, this is plain list indexing: -1 gives the last column, and an index past the
// end raises IndexError.
object column(handle self, handle index) { return item(attr(self, "listWidgets"_n), index); }

// Follows every step with the mask; connected before the key values are set,
// so the start value already sets the first mask.
object opacity_animation(handle self, handle target) {
    // The property name is passed as bytes because QPropertyAnimation takes the name as a byte
    // array. The animation is stored on self, replacing any earlier one, so it stays referenced
    // while it runs.
    object ani = call(global("QPropertyAnimation"_n), target, opacity_property.get(), self);
    set_attr(self, "ani"_n, ani);
    call_method(attr(ani, "valueChanged"_n), "connect"_n, attr(self, "_onAniValueChanged"_n));
    return ani;
}

// Every run lasts 150 ms with an OutQuad curve, from start to end.
void run_animation(handle ani, int start, int end) {
    call_method(ani, "setStartValue"_n, start);
    call_method(ani, "setEndValue"_n, end);
    call_method(ani, "setDuration"_n, 150);
    call_method(ani, "setEasingCurve"_n, out_quad.get());
    call_method(ani, "start"_n);
}

// Does nothing if the panel is already visible. The panel is shown before it is measured so that
// its width and height are real. Example: pos is (1000, 500), the screen's right edge 1279, bottom
// 719 and top 0, the panel 300 by 200 and the left margin 12. Then w is 305, x = min(988, 974) =
// 974, and y = max(0, min(496, 524)) - 10 = 486.
void exec(handle self, handle pos, handle ani) {
    if (truthy(call_method(self, "isVisible"_n))) return;
    call_method(self, "show"_n);
    object rect = call(global("getCurrentScreenGeometry"_n));
    const long long w = call_long(self, "width"_n) + 5;
    const long long h = call_long(self, "height"_n);
    const long long left = call_long(call_method(call_method(self, "layout"_n), "contentsMargins"_n), "left"_n);
    call_method(pos, "setX"_n, std::min(call_long(pos, "x"_n) - left, call_long(rect, "right"_n) - w));
    const long long y = std::min(call_long(pos, "y"_n) - 4, call_long(rect, "bottom"_n) - h + 5);
    call_method(pos, "setY"_n, std::max(call_long(rect, "top"_n), y) - 10);
    call_method(self, "move"_n, pos);
    // With ani false the panel is only placed, with no fade-in and no mask.
    if (!truthy(ani)) return;

    // isExpanded false selects divisor 2 in the mask step; the view's opacity then animates from 0
    // to 1.
    set_attr(self, "isExpanded"_n, to_object(false));
    run_animation(opacity_animation(self, attr(self, "view"_n)), 0, 1);
}

// Each animation step masks the panel to a horizontal band trimmed equally from top and bottom,
// with h including 12 extra pixels and w 120. Example: view 200 by 176 with margins 12, 8, 12, 20
// gives w = 344 and h = 216. At opacity 0.5 with divisor 2, y = int(108 * 0.5) = 54 and the band
// height is 216 - 108 = 108. At opacity 1 the full height shows.
void on_ani_value_changed(handle self, handle opacity) {
    object margins = call_method(call_method(self, "layout"_n), "contentsMargins"_n);
    object view = attr(self, "view"_n);
    const long long w =
        call_long(view, "width"_n) + call_long(margins, "left"_n) + call_long(margins, "right"_n) + 120;
    const long long h =
        call_long(view, "height"_n) + call_long(margins, "top"_n) + call_long(margins, "bottom"_n) + 12;
    // During the fade-out the divisor is 3, so at opacity 0 the band is 216 / 3 = 72 from the top
    // and 72 high, instead of closing to nothing.
    const long long divisor = truthy(attr(self, "isExpanded"_n)) ? 3 : 2;
    // int(h / divisor * (1 - opacity)) with the host's arithmetic, so that a value
    // without a row (NaN, infinity, a non-real) fails as int() does.
    object h_obj = to_object(h);
    object band = steal(PyNumber_TrueDivide(h_obj.ptr(), to_object(divisor).ptr()));
    object share = steal(PyNumber_Subtract(to_object(1LL).ptr(), opacity.ptr()));
    object y = steal(PyNumber_Long(steal(PyNumber_Multiply(band.ptr(), share.ptr())).ptr()));
    object twice = steal(PyNumber_Multiply(y.ptr(), to_object(2LL).ptr()));
    object height = steal(PyNumber_Subtract(h_obj.ptr(), twice.ptr()));
    call_method(self, "setMask"_n, call(global("QRegion"_n), 0, y, w, height));
}

// Animates the panel's own window opacity from 1 to 0, then deletes the panel when the animation
// finishes. isExpanded true selects divisor 3 in the mask step.
void fade_out(handle self) {
    set_attr(self, "isExpanded"_n, to_object(true));
    object ani = opacity_animation(self, self);
    call_method(attr(ani, "finished"_n), "connect"_n, attr(self, "deleteLater"_n));
    run_animation(ani, 1, 0);
}

void body(Module& m) {
    m.from_import("typing", {"Iterable", "List"});
    m.from_import("PySide6.QtCore", {"Qt", "Signal", "QSize", "QPropertyAnimation", "QEasingCurve"});
    m.from_import("PySide6.QtGui", {"QColor", "QRegion", "QIcon"});
    m.from_import("PySide6.QtWidgets", {"QWidget", "QFrame", "QVBoxLayout", "QHBoxLayout",
                                        "QGraphicsDropShadowEffect", "QSizePolicy", "QPushButton"});
    m.from_import("kestro.material.styles", {"useTheme"});
    m.from_import("kestro.kestro_assets", {"KESTRO_ASSETS"});
    m.from_import("kestro.hooks", {"useEffect"});
    m.from_import("..widgets.cycle_list_widget", {"CycleListWidget"});
    m.from_import("...common.screen", {"getCurrentScreenGeometry"});
    m.from_import("._separator_widget", {"SeparatorWidget"});
    m.from_import("._item_mark_widget", {"ItemMaskWidget"});
    m.from_import("._get_stylesheet", {"get_stylesheet"});

    object Qt = m.get("Qt");
    // The three window flags are combined with bitwise or into one value that is kept for every
    // instance.
    window_flags.set(attr(Qt, "Popup"_n) | attr(Qt, "FramelessWindowHint"_n) | attr(Qt, "NoDropShadowWindowHint"_n));
    translucent_background.set(attr(Qt, "WA_TranslucentBackground"_n));
    minimum_size.set(attr(attr(m.get("QHBoxLayout"), "SizeConstraint"_n), "SetMinimumSize"_n));
    expanding.set(attr(attr(m.get("QSizePolicy"), "Policy"_n), "Expanding"_n));
    out_quad.set(attr(attr(m.get("QEasingCurve"), "Type"_n), "OutQuad"_n));
    opacity_property.set(steal(PyBytes_FromString("windowOpacity")));

    ClassBuilder cls(m, "PickerPanel", {m.get("QWidget")});
    // confirmed carries a list, which is value()'s result. columnValueChanged carries the column
    // index and its new text.
    cls.attr("confirmed", call(m.get("Signal"), borrow(reinterpret_cast<PyObject*>(&PyList_Type))));
    cls.attr("columnValueChanged", call(m.get("Signal"), borrow(reinterpret_cast<PyObject*>(&PyLong_Type)),
                                        borrow(reinterpret_cast<PyObject*>(&PyUnicode_Type))));
    cls.method<&init>("__init__", {arg("self"), arg("parent", none())});
    cls.method<&init_widget>("__initWidget", {arg("self")});
    cls.method<&set_stylesheet>("_set_stylesheet", {arg("self")});
    // The defaults are evaluated once, here, so every call that uses the default shares the same
    // QColor object.
    cls.method<&set_shadow_effect>("setShadowEffect",
                                   {arg("self"), arg("blurRadius", to_object(30)),
                                    arg("offset", steal(Py_BuildValue("(ii)", 0, 8))),
                                    arg("color", call(m.get("QColor"), 0, 0, 0, 30))});
    // This must be set before addColumn is registered, since its align default is read from it.
    align_center.set(attr(Qt, "AlignCenter"_n));
    cls.method<&add_column>("addColumn", {arg("self"), arg("items").annotated("Iterable"),
                                          arg("width").typed(ParamType::Int).annotated("int"),
                                          arg("align", borrow(align_center.get().ptr()))});
    cls.method<&resize_event>("resizeEvent", {arg("self"), arg("e")});
    cls.method<&value>("value", {arg("self")});
    cls.method<&set_value>("setValue", {arg("self"), arg("value").typed(ParamType::List).annotated("list")});
    cls.method<&column_value>("columnValue", {arg("self"), arg("index").typed(ParamType::Int).annotated("int")},
                              "str");
    cls.method<&set_column_value>("setColumnValue", {arg("self"), arg("index").typed(ParamType::Int).annotated("int"),
                                                     arg("value").typed(ParamType::Str).annotated("str")});
    cls.method<&column>("column", {arg("self"), arg("index").typed(ParamType::Int).annotated("int")});
    // ani defaults to true, so exec fades the view in unless it is told not to.
    cls.method<&exec>("exec", {arg("self"), arg("pos"), arg("ani", to_object(true))});
    cls.method<&on_ani_value_changed>("_onAniValueChanged", {arg("self"), arg("opacity")});
    cls.method<&fade_out>("_fadeOut", {arg("self")});
    PickerPanel.set(cls.create());
    m.set("PickerPanel", PickerPanel);
}

}  // namespace

KESTRO_MODULE(_reelsheet, body)
