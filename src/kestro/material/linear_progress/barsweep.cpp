// kestro.material.linear_progress.barsweep: the indeterminate linear progress bar.
#include <cmath>

#include "runtime/runtime.h"

using namespace kestro;

namespace {

ClassRef LinearQuery;

// The colour is copied into a new QColor before its alpha is set, so the colour passed in keeps
// its own alpha. value is an alpha from 0 to 1.
object alpha(handle color, handle value) {
    object result = call(global("QColor"_n), color);
    call_method(result, "setAlphaF"_n, value);
    return result;
}

// "default" is handled before the membership check and maps to palette.text.secondary. Any other
// name must be in COLORS and reads palette.<name>.main; a name not in the list raises ValueError
// that shows both the name and the list.
object bar_colour(handle theme, handle color) {
    object palette = attr(theme, "palette"_n);
    if (equals(color, "default"_n)) return attr(attr(palette, "text"_n), "secondary"_n);
    object colors = global("COLORS"_n);
    const int member = PySequence_Contains(colors.ptr(), color.ptr());
    if (member < 0) throw_error();
    if (member == 0) {
        PyErr_Format(PyExc_ValueError, "unknown colour %R; expected one of %R", color.ptr(), colors.ptr());
        throw_error();
    }
    return attr(attr(palette, color.ptr()), "main"_n);
}

// The height is pinned at 5 pixels, since minimum and maximum are equal, and the width is at least
// 300. The track colour is the bar colour at alpha 0.16. key is ignored.
void init(handle self, handle /*key*/, handle color) {
    super_call(LinearQuery, self, "__init__"_n);
    call_method(self, "setMinimumHeight"_n, 5);
    call_method(self, "setMaximumHeight"_n, 5);
    call_method(self, "setMinimumWidth"_n, 300);
    set_attr(self, "theme"_n, call(global("useTheme"_n)));
    set_attr(self, "value_color"_n, bar_colour(attr(self, "theme"_n), color));
    set_attr(self, "bg_color"_n, call(global("alpha"_n), attr(self, "value_color"_n), 0.16));
    set_attr(self, "start_time"_n, call(attr(global("time"_n), "time"_n)));
    set_attr(self, "duration"_n, to_object(3.0));
    // Every 16 ms a timeout calls update and so paintEvent, about 60 frames a second. The bar's
    // position comes from wall-clock time in paintEvent, so a late tick does not slow the sweep.
    set_attr(self, "timer"_n, call(global("QTimer"_n)));
    object timer = attr(self, "timer"_n);
    call_method(attr(timer, "timeout"_n), "connect"_n, attr(self, "update"_n));
    // The timer has no Qt parent; without this it would tick on for as long as the widget's
    // host object lives, also after the widget itself is gone.
    call_method(attr(self, "destroyed"_n), "connect"_n, attr(timer, "stop"_n));
    call_method(timer, "start"_n, 16);
    // Both halves of the cycle use InOutCubic; each half reads its own curve object.
    object cubic = attr(global("QEasingCurve"_n), "InOutCubic"_n);
    set_attr(self, "curve1"_n, call(global("QEasingCurve"_n), cubic));
    set_attr(self, "curve2"_n, call(global("QEasingCurve"_n), cubic));
}

// The host's float `a % b`: the remainder of floored division.
double floored_remainder(double a, double b) {
    if (b == 0.0) raise(PyExc_ZeroDivisionError, "float modulo by zero");
    // Example: fmod(-1, 6) is -1. The signs of b and r differ, so 6 is added to give 5, the same
    // as -1 % 6 in Python. A zero result takes the sign of b.
    double r = std::fmod(a, b);
    if (r != 0.0) {
        if ((b < 0) != (r < 0)) r += b;
    } else {
        r = std::copysign(0.0, b);
    }
    return r;
}

// One cycle lasts twice the duration, 6 s. In the first half the bar grows from 0.5 to 0.66 of the
// width; in the second it shrinks from 0.66 to 0.33. In both halves it slides from x = w, just off
// the right edge, to x = -value_width, just off the left. Example with w = 300 and 7.5 s elapsed:
// t = 1.5 is in the first half, progress is 0.5 and p is 0.5. The ratio is then 0.58, so
// value_width = 174 and x = 300 - 474 * 0.5 = 63.
void paint_event(handle self, handle /*event*/) {
    const long long w = as_long(call_method(self, "width"_n));
    const long long h = as_long(call_method(self, "height"_n));
    object painter = call(global("QPainter"_n), self);
    try {
        call_method(painter, "setRenderHint"_n, attr(global("QPainter"_n), "Antialiasing"_n));
        call_method(painter, "fillRect"_n, 0, 0, w, h, attr(self, "bg_color"_n));
        const double now = as_double(call(attr(global("time"_n), "time"_n)));
        const double elapsed = now - as_double(attr(self, "start_time"_n));
        const double duration = as_double(attr(self, "duration"_n));
        const double t = floored_remainder(elapsed, duration * 2);
        const bool first = t < duration;
        const double progress = first ? t / duration : (t - duration) / duration;
        const double p = as_double(call_method(attr(self, first ? "curve1"_n : "curve2"_n), "valueForProgress"_n, progress));
        const double width_ratio = first ? 0.5 + 0.16 * p : 0.66 - 0.33 * p;
        const double value_width = width_ratio * static_cast<double>(w);
        const double x = static_cast<double>(w) - (static_cast<double>(w) + value_width) * p;
        // Truncation toward zero turns 75.75 into 75 and -12.7 into -12. That is the second-half
        // case at 4.5 s, where the width 148.5 becomes 148.
        call_method(painter, "fillRect"_n, int_toward_zero(x), 0, int_toward_zero(value_width), h, attr(self, "value_color"_n));
    } catch (...) {
        // The painter is released on every path; the first error is the one reported.
        PyObject* ended = PyObject_CallMethodNoArgs(painter.ptr(), "end"_n);
        if (ended == nullptr) PyErr_Clear();
        Py_XDECREF(ended);
        throw;
    }
    // On the normal path the painter is ended after the try block, so a failure while ending it is
    // not caught by the handler above.
    call_method(painter, "end"_n);
}

void body(Module& m) {
    m.from_import("PySide6.QtWidgets", {"QApplication", "QWidget"});
    m.from_import("PySide6.QtCore", {"QTimer", "QEasingCurve"});
    m.from_import("PySide6.QtGui", {"QPainter", "QColor"});
    m.set("sys", steal(PyImport_ImportModule("sys")));
    m.set("time", steal(PyImport_ImportModule("time")));
    m.from_import("kestro.material.styles", {"useTheme"});

    // These are the accepted colour names that bar_colour checks. "default" is in the list but is
    // resolved before the list is consulted.
    object colors = steal(PyList_New(0));
    for (const char* name : {"default", "primary", "secondary", "info", "success", "warning", "error"})
        if (PyList_Append(colors.ptr(), to_object(name).ptr()) < 0) throw_error();
    m.set("COLORS", colors);
    m.function<&alpha>("alpha", {arg("color").annotated("QColor"), arg("alpha").typed(ParamType::Float).annotated("float")},
                       "QColor", "Trả về QColor với alpha (0..1).");

    ClassBuilder cls(m, "LinearQuery", {m.get("QWidget")});
    cls.method<&init>("__init__", {arg("self"), arg("key", none()).typed(ParamType::Str).annotated("str"),
                                   arg("color", to_object("default")).typed(ParamType::Str).annotated("str")});
    cls.method<&paint_event>("paintEvent", {arg("self"), arg("event")});
    LinearQuery.set(cls.create());
    m.set("LinearQuery", LinearQuery);
}

}  // namespace

KESTRO_MODULE(barsweep, body)
