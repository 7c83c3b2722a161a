// kestro.material.window.animation: event-filter animations of a widget's
// hover, press, focus and enabled states, and the registry-driven property
// animations with their curves and speed tables.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

// Each ref is filled by .set after its class is created. The C++ methods use it to reach the next
// base through super_call.
ClassRef AnimationBase;
ClassRef TranslateYAnimation;
ClassRef BackgroundAnimationWidget;
ClassRef BackgroundColorObject;
ClassRef DropShadowAnimation;
ClassRef FluentAnimationProperObject;
ClassRef PositionObject;
ClassRef ScaleObject;
ClassRef AngleObject;
ClassRef OpacityObject;
ClassRef FluentAnimation;

// QEvent.Type values the filters test, read once when the module is run.
struct EventTypes {
    // QEvent.Type codes, filled in body before any filter can run. The filters compare event_type
    // results against them.
    long press, release, enter, leave, enabled_change;
} events;

// Returns -1 when type() is not an int, which then matches none of the stored codes.
long event_type(handle e) {
    object type = call_method(e, "type"_n);
    if (!PyLong_Check(type.ptr())) return -1;
    return as_long(type);
}

// Qt property names are passed to QPropertyAnimation as bytes, e.g. b"y".
object bytes(const char* text) { return steal(PyBytes_FromString(text)); }
object float_type() { return borrow(reinterpret_cast<PyObject*>(&PyFloat_Type)); }
object parent_of(handle self) { return call_method(self, "parent"_n); }
// Value setters call this after storing, so the parent widget repaints on every animation step.
void repaint_parent(handle self) { call_method(parent_of(self), "update"_n); }

// ---------------------------------------------------------------- AnimationBase

void animation_base_init(handle self, handle parent) {
    super_call(AnimationBase, self, "__init__"_n, kw("parent"_n, parent));
    call_method(parent, "installEventFilter"_n, self);
}

// Empty body shared by the four default hooks and by DropShadowAnimation.setColor.
void no_hook(handle /*self*/, handle /*e*/) {}

// Maps press, release, enter and leave to _onPress, _onRelease, _onHover and _onLeave, and calls
// the hook only for events of the parent. Every event still goes to the base eventFilter, whose
// result is returned.
object animation_base_event_filter(handle self, handle obj, handle e) {
    const long type = event_type(e);
    PyObject* hook = nullptr;
    if (type == events.press) hook = "_onPress"_n;
    else if (type == events.release) hook = "_onRelease"_n;
    else if (type == events.enter) hook = "_onHover"_n;
    else if (type == events.leave) hook = "_onLeave"_n;
    if (hook != nullptr && obj.ptr() == parent_of(self).ptr()) call_method(self, hook, e);
    return super_call(AnimationBase, self, "eventFilter"_n, obj, e);
}

// ---------------------------------------------------------- TranslateYAnimation

void translate_init(handle self, handle parent, handle offset) {
    super_call(TranslateYAnimation, self, "__init__"_n, parent);
    set_attr(self, "_y"_n, to_object(0));
    set_attr(self, "maxOffset"_n, offset);
    set_attr(self, "ani"_n, call(global("QPropertyAnimation"_n), self, bytes("y"), self));
}

object get_y(handle self) { return attr(self, "_y"_n); }

// Each step repaints the parent and emits valueChanged with the new y.
void set_y(handle self, handle y) {
    set_attr(self, "_y"_n, y);
    repaint_parent(self);
    call_method(attr(self, "valueChanged"_n), "emit"_n, y);
}

object curve_type(PyObject* name) { return attr(attr(global("QEasingCurve"_n), "Type"_n), name); }

// Moves y towards maxOffset in 150 ms. With the default offset of 2, y goes from 0 to 2.
void translate_on_press(handle self, handle /*e*/) {
    object ani = attr(self, "ani"_n);
    call_method(ani, "setEndValue"_n, attr(self, "maxOffset"_n));
    call_method(ani, "setEasingCurve"_n, curve_type("OutQuad"_n));
    call_method(ani, "setDuration"_n, 150);
    call_method(ani, "start"_n);
}

// No start value is set, so the 500 ms elastic return starts from wherever the press animation
// left y.
void translate_on_release(handle self, handle /*e*/) {
    object ani = attr(self, "ani"_n);
    call_method(ani, "setEndValue"_n, 0);
    call_method(ani, "setDuration"_n, 500);
    call_method(ani, "setEasingCurve"_n, curve_type("OutElastic"_n));
    call_method(ani, "start"_n);
}

// ---------------------------------------------------- BackgroundAnimationWidget

void background_init(handle self, handle args, handle kwargs) {
    call_with(super_attr(BackgroundAnimationWidget, self, "__init__"_n), args, kwargs);
    set_attr(self, "isHover"_n, to_object(false));
    set_attr(self, "isPressed"_n, to_object(false));
    // This calls _normalBackgroundColor during construction, so an override must not need
    // attributes a subclass sets after this __init__ returns.
    set_attr(self, "bgColorObject"_n, call(global("BackgroundColorObject"_n), self));
    object ani = call(global("QPropertyAnimation"_n), attr(self, "bgColorObject"_n), bytes("backgroundColor"), self);
    set_attr(self, "backgroundColorAni"_n, ani);
    call_method(ani, "setDuration"_n, 120);
    // Filtering its own events lets eventFilter see EnabledChange.
    call_method(self, "installEventFilter"_n, self);

    object theme = call(global("useTheme"_n));
    object dependencies = list_of(attr(theme, "state"_n));
    // The colour is recomputed through useEffect on the theme state.
    call(global("useEffect"_n), attr(self, "_updateBackgroundColor"_n), dependencies);
}

// On EnabledChange the colour jumps straight to the normal or disabled colour instead of
// animating.
object background_event_filter(handle self, handle obj, handle e) {
    if (obj.ptr() == self.ptr() && event_type(e) == events.enabled_change) {
        // A colour animation still running would overwrite the colour set here.
        call_method(attr(self, "backgroundColorAni"_n), "stop"_n);
        if (truthy(call_method(self, "isEnabled"_n)))
            call_method(self, "setBackgroundColor"_n, call_method(self, "_normalBackgroundColor"_n));
        else
            call_method(self, "setBackgroundColor"_n, call_method(self, "_disabledBackgroundColor"_n));
    }
    return super_call(BackgroundAnimationWidget, self, "eventFilter"_n, obj, e);
}

// The flag is set before recolouring, so _updateBackgroundColor picks the pressed colour.
void background_mouse_press(handle self, handle e) {
    set_attr(self, "isPressed"_n, to_object(true));
    call_method(self, "_updateBackgroundColor"_n);
    super_call(BackgroundAnimationWidget, self, "mousePressEvent"_n, e);
}

void background_mouse_release(handle self, handle e) {
    set_attr(self, "isPressed"_n, to_object(false));
    call_method(self, "_updateBackgroundColor"_n);
    super_call(BackgroundAnimationWidget, self, "mouseReleaseEvent"_n, e);
}

void background_enter(handle self, handle /*e*/) {
    set_attr(self, "isHover"_n, to_object(true));
    call_method(self, "_updateBackgroundColor"_n);
}

void background_leave(handle self, handle /*e*/) {
    set_attr(self, "isHover"_n, to_object(false));
    call_method(self, "_updateBackgroundColor"_n);
}

// The base handler runs first, then the colour is recomputed. Only a QLineEdit with focus gets the
// focus colour.
void background_focus_in(handle self, handle e) {
    super_call(BackgroundAnimationWidget, self, "focusInEvent"_n, e);
    call_method(self, "_updateBackgroundColor"_n);
}

// A line edit that loses focus leaves its focus colour.
void background_focus_out(handle self, handle e) {
    super_call(BackgroundAnimationWidget, self, "focusOutEvent"_n, e);
    call_method(self, "_updateBackgroundColor"_n);
}

object transparent() { return call(global("QColor"_n), 0, 0, 0, 0); }
// Goes through the method so that a subclass override counts. The hover, pressed, focus and
// disabled colours default to this one.
object normal_colour(handle self) { return call_method(self, "_normalBackgroundColor"_n); }
object default_normal_colour(handle /*self*/) { return transparent(); }

// Picks one colour by priority: disabled, then a focused QLineEdit, then pressed, then hover, then
// normal. Pressed and hovered together give the pressed colour. The 120 ms animation is stopped
// and restarted towards it from the current colour.
void update_background_colour(handle self) {
    object colour;
    if (!truthy(call_method(self, "isEnabled"_n)))
        colour = call_method(self, "_disabledBackgroundColor"_n);
    else if (is_instance(self, global("QLineEdit"_n)) && truthy(call_method(self, "hasFocus"_n)))
        colour = call_method(self, "_focusInBackgroundColor"_n);
    else if (truthy(attr(self, "isPressed"_n)))
        colour = call_method(self, "_pressedBackgroundColor"_n);
    else if (truthy(attr(self, "isHover"_n)))
        colour = call_method(self, "_hoverBackgroundColor"_n);
    else
        colour = normal_colour(self);
    object ani = attr(self, "backgroundColorAni"_n);
    call_method(ani, "stop"_n);
    call_method(ani, "setEndValue"_n, colour);
    call_method(ani, "start"_n);
}

object get_background_colour(handle self) { return attr(attr(self, "bgColorObject"_n), "backgroundColor"_n); }

// Writes the holder's Qt property directly, so the colour changes at once without animation.
void set_background_colour(handle self, handle colour) {
    set_attr(attr(self, "bgColorObject"_n), "backgroundColor"_n, colour);
}

// Registered below as a read-only Python property. Writes go through setBackgroundColor.
object background_colour_property(handle self) { return call_method(self, "getBackgroundColor"_n); }

// -------------------------------------------------------- BackgroundColorObject

void colour_object_init(handle self, handle parent) {
    super_call(BackgroundColorObject, self, "__init__"_n, parent);
    set_attr(self, "_backgroundColor"_n, normal_colour(parent));
}

object colour_object_get(handle self) { return attr(self, "_backgroundColor"_n); }

void colour_object_set(handle self, handle colour) {
    set_attr(self, "_backgroundColor"_n, colour);
    repaint_parent(self);
}

// ---------------------------------------------------------- DropShadowAnimation

void shadow_init(handle self, handle parent, handle normal, handle hover) {
    super_call(DropShadowAnimation, self, "__init__"_n, kw("parent"_n, parent));
    set_attr(self, "normalColor"_n, normal);
    set_attr(self, "hoverColor"_n, hover);
    set_attr(self, "offset"_n, call(global("QPointF"_n), 0, 0));
    set_attr(self, "blurRadius"_n, to_object(38));
    set_attr(self, "isHover"_n, to_object(false));
    set_attr(self, "shadowEffect"_n, call(global("QGraphicsDropShadowEffect"_n), self));
    call_method(attr(self, "shadowEffect"_n), "setColor"_n, normal);
    call_method(parent, "installEventFilter"_n, self);
}

// These setters only store values. They take effect when the next effect is created on hover.
void shadow_set_blur_radius(handle self, handle radius) { set_attr(self, "blurRadius"_n, radius); }

void shadow_set_offset(handle self, handle dx, handle dy) {
    set_attr(self, "offset"_n, call(global("QPointF"_n), dx, dy));
}

void shadow_set_normal_colour(handle self, handle colour) { set_attr(self, "normalColor"_n, colour); }
void shadow_set_hover_colour(handle self, handle colour) { set_attr(self, "hoverColor"_n, colour); }

// Builds a new effect from the stored offset, blur and normal colour. It then points this
// animation at the effect's "color" property, starting from that normal colour, for 150 ms.
object shadow_create_effect(handle self) {
    set_attr(self, "shadowEffect"_n, call(global("QGraphicsDropShadowEffect"_n), self));
    object effect = attr(self, "shadowEffect"_n);
    call_method(effect, "setOffset"_n, attr(self, "offset"_n));
    call_method(effect, "setBlurRadius"_n, attr(self, "blurRadius"_n));
    call_method(effect, "setColor"_n, attr(self, "normalColor"_n));
    call_method(self, "setTargetObject"_n, effect);
    call_method(self, "setStartValue"_n, call_method(effect, "color"_n));
    call_method(self, "setPropertyName"_n, bytes("color"));
    call_method(self, "setDuration"_n, 150);
    return effect;
}

bool is_running(handle animation) {
    object running = attr(attr(global("QPropertyAnimation"_n), "State"_n), "Running"_n);
    return equals(call_method(animation, "state"_n), running);
}

// Acts only on events of an enabled parent. Enter attaches a new effect when no animation is
// running and animates to the hover colour; if a fade-out is running, the current effect is
// retargeted instead. Leave and press both fade back to normal and remove the effect when the
// animation finishes.
object shadow_event_filter(handle self, handle obj, handle e) {
    const long type = event_type(e);
    const bool handled = type == events.enter || type == events.leave || type == events.press;
    if (handled && obj.ptr() == parent_of(self).ptr() && truthy(call_method(parent_of(self), "isEnabled"_n))) {
        if (type == events.enter) {
            set_attr(self, "isHover"_n, to_object(true));
            if (!is_running(self))
                call_method(parent_of(self), "setGraphicsEffect"_n, call_method(self, "_createShadowEffect"_n));
            call_method(self, "setEndValue"_n, attr(self, "hoverColor"_n));
            call_method(self, "start"_n);
        } else {
            set_attr(self, "isHover"_n, to_object(false));
            // Without an attached effect there is nothing to fade out.
            if (!is_none(call_method(parent_of(self), "graphicsEffect"_n))) {
                call_method(attr(self, "finished"_n), "connect"_n, attr(self, "_onAniFinished"_n));
                call_method(self, "setEndValue"_n, attr(self, "normalColor"_n));
                call_method(self, "start"_n);
            }
        }
    }
    return super_call(DropShadowAnimation, self, "eventFilter"_n, obj, e);
}

// disconnect() without arguments drops every slot on finished, including connections repeated by
// several leaves.
void shadow_on_finished(handle self) {
    call_method(attr(self, "finished"_n), "disconnect"_n);
    set_attr(self, "shadowEffect"_n, none());
    call_method(parent_of(self), "setGraphicsEffect"_n, none());
}

// ------------------------------------------------------------------- registries

// The decorator `register(name)` returns: keeps the first class registered
// under `name` in `cls.<Registry>` and gives the decorated class back.
template <FixedString Registry>
object register_wrapper(handle cls, handle name, handle manager) {
    PyObject* registry = Name<Registry>::get();
    const int found = PySequence_Contains(attr(cls, registry).ptr(), name.ptr());
    if (found < 0) throw_error();
    if (found == 1) return borrow(manager.ptr());
    if (PyObject_SetItem(attr(cls, registry).ptr(), name.ptr(), manager.ptr()) < 0) throw_error();
    return borrow(manager.ptr());
}

template <FixedString Registry, FixedString Qualname>
object register_factory(handle cls, handle name) {
    // Binds cls and name into the wrapper and gives it the qualified name passed in.
    return closure<&register_wrapper<Registry>>("wrapper", Qualname.text, {arg("Manager")}, cls, name);
}

// The registered class for `key`, or ValueError "`key` has not been registered<suffix>".
template <FixedString Registry>
object registered(handle cls, handle key, const char* suffix) {
    const int found = PySequence_Contains(attr(cls, Name<Registry>::get()).ptr(), key.ptr());
    if (found < 0) throw_error();
    if (found == 0) {
        object message = concat("`"_n, key, "` has not been registered"_n, suffix);
        PyErr_SetObject(PyExc_ValueError, message.ptr());
        throw_error();
    }
    return item(attr(cls, Name<Registry>::get()), key);
}

const char* const register_doc =
    " register menu animation manager\n"
    "\n"
    "        Parameters\n"
    "        ----------\n"
    "        name: Any\n"
    "            the name of manager, it should be unique\n"
    "        ";

// ----------------------------------------------------------------- value holders

void holder_base_init(handle self, handle parent) {
    super_call(FluentAnimationProperObject, self, "__init__"_n, kw("parent"_n, parent));
}

object holder_base_get(handle /*self*/) { return to_object(0); }
void holder_base_set(handle /*self*/, handle /*value*/) {}

// Instantiates the holder class registered for propertyType with the parent. An unregistered type
// raises ValueError.
object holder_create(handle cls, handle property_type, handle parent) {
    return call(registered<"objects">(cls, property_type, ""), parent);
}

// Initial values are scale 1, angle 0 and opacity 0.
template <ClassRef* Cls, FixedString Attribute, int Initial>
void number_holder_init(handle self, handle parent) {
    super_call(*Cls, self, "__init__"_n, parent);
    set_attr(self, Name<Attribute>::get(), to_object(Initial));
}

void position_init(handle self, handle parent) {
    super_call(PositionObject, self, "__init__"_n, parent);
    set_attr(self, "_position"_n, call(global("QPoint"_n)));
}

template <FixedString Attribute>
object holder_get(handle self) {
    return attr(self, Name<Attribute>::get());
}

template <FixedString Attribute>
void holder_set(handle self, handle value) {
    set_attr(self, Name<Attribute>::get(), value);
    repaint_parent(self);
}

// ------------------------------------------------------------ Fluent animations

void fluent_init(handle self, handle parent) {
    super_call(FluentAnimation, self, "__init__"_n, kw("parent"_n, parent));
    call_method(self, "setSpeed"_n, attr(global("FluentAnimationSpeed"_n), "FAST"_n));
    call_method(self, "setEasingCurve"_n, call_method(self, "curve"_n));
}

// A BezierSpline curve with one cubic segment from (0,0) to (1,1), using (x1,y1) and (x2,y2) as
// control points.
object create_bezier_curve(handle /*cls*/, handle x1, handle y1, handle x2, handle y2) {
    object curve = call(global("QEasingCurve"_n), curve_type("BezierSpline"_n));
    object point = global("QPointF"_n);
    call_method(curve, "addCubicBezierSegment"_n, call(point, x1, y1), call(point, x2, y2), call(point, 1, 1));
    return curve;
}

// Goes through cls.createBezierCurve, so an override of it applies to every curve below.
template <class A, class B, class C, class D>
object bezier(handle cls, A x1, B y1, C x2, D y2) {
    return call_method(cls, "createBezierCurve"_n, x1, y1, x2, y2);
}

// The base curve, kept by FadeInOutAnimation, has both control points on the diagonal.
object linear_curve(handle cls) { return bezier(cls, 0, 0, 1, 1); }
object fast_invoke_curve(handle cls) { return bezier(cls, 0, 0, 0, 1); }
// y1 of 1.62 lets the value overshoot the end value before settling.
object strong_invoke_curve(handle cls) { return bezier(cls, 0.13, 1.62, 0, 0.92); }
object soft_dismiss_curve(handle cls) { return bezier(cls, 1, 0, 1, 1); }
object point_to_point_curve(handle cls) { return bezier(cls, 0.55, 0.55, 0, 1); }

void set_speed(handle self, handle speed) {
    call_method(self, "setDuration"_n, call_method(self, "speedToDuration"_n, speed));
}

// Ignores the speed. The base uses 100 ms, StrongInvoke 667, SoftDismiss 167 and FadeInOut 83.
template <int Milliseconds>
object fixed_duration(handle /*self*/, handle /*speed*/) {
    return to_object(Milliseconds);
}

// FAST gives 187 ms, MEDIUM 333 ms, and any other value, such as SLOW, 500 ms.
object fast_invoke_duration(handle /*self*/, handle speed) {
    object speeds = global("FluentAnimationSpeed"_n);
    if (equals(speed, attr(speeds, "FAST"_n))) return to_object(187);
    if (equals(speed, attr(speeds, "MEDIUM"_n))) return to_object(333);
    return to_object(500);
}

// Stops first so a running animation can be restarted. With no startValue it begins from the
// holder's current value.
void start_animation(handle self, handle end_value, handle start_value) {
    call_method(self, "stop"_n);
    if (is_none(start_value))
        call_method(self, "setStartValue"_n, call_method(self, "value"_n));
    else
        call_method(self, "setStartValue"_n, start_value);
    call_method(self, "setEndValue"_n, end_value);
    call_method(self, "start"_n);
}

// Needs a target holder, as set by create. value and setValue act on it directly.
object fluent_value(handle self) { return call_method(call_method(self, "targetObject"_n), "getValue"_n); }

void fluent_set_value(handle self, handle value) {
    call_method(call_method(self, "targetObject"_n), "setValue"_n, value);
}

// The animation type is checked first, so an unknown type raises before any holder is built. The
// property enum's value names the Qt property: POSITION gives b"position", matching the Property
// on PositionObject. A value other than None is written to the holder immediately.
object fluent_create(handle cls, handle ani_type, handle property_type, handle speed, handle value, handle parent) {
    registered<"animations">(cls, ani_type, ".");
    object holder = call_method(global("FluentAnimationProperObject"_n), "create"_n, property_type, parent);
    // The constructor applies FAST and the class curve. The speed argument then replaces the
    // duration.
    object ani = call(item(attr(cls, "animations"_n), ani_type), parent);
    call_method(ani, "setSpeed"_n, speed);
    call_method(ani, "setTargetObject"_n, holder);
    call_method(ani, "setPropertyName"_n, call_method(attr(property_type, "value"_n), "encode"_n));
    if (!is_none(value)) call_method(ani, "setValue"_n, value);
    return ani;
}

// ----------------------------------------------------------------- module body

object make_property(const Module& m, handle type, handle getter, handle setter) {
    return call(m.get("Property"), type, getter, setter);
}

// Built in order, since TranslateYAnimation looks up AnimationBase in the module.
void make_event_filter_classes(Module& m) {
    {
        ClassBuilder cls(m, "AnimationBase", {m.get("QObject")}, " Animation base class ");
        cls.method<&animation_base_init>("__init__", {arg("self"), arg("parent").annotated("QWidget")});
        cls.method<&no_hook>("_onHover", {arg("self"), arg("e").annotated("QEnterEvent")});
        cls.method<&no_hook>("_onLeave", {arg("self"), arg("e").annotated("QEvent")});
        cls.method<&no_hook>("_onPress", {arg("self"), arg("e").annotated("QMouseEvent")});
        cls.method<&no_hook>("_onRelease", {arg("self"), arg("e").annotated("QMouseEvent")});
        cls.method<&animation_base_event_filter>("eventFilter",
                                                 {arg("self"), arg("obj"), arg("e").annotated("QEvent")});
        AnimationBase.set(cls.create());
        m.set("AnimationBase", AnimationBase);
    }
    {
        ClassBuilder cls(m, "TranslateYAnimation", {m.get("AnimationBase")});
        cls.attr("valueChanged", call(m.get("Signal"), float_type()));
        cls.method<&translate_init>("__init__",
                                    {arg("self"), arg("parent").annotated("QWidget"), arg("offset", to_object(2))});
        object getter = cls.method<&get_y>("y", {arg("self")});
        object setter = cls.method<&set_y>("y", {arg("self"), arg("y")});
        cls.attr("y", make_property(m, float_type(), getter, setter));
        cls.method<&translate_on_press>("_onPress", {arg("self"), arg("e").annotated("QMouseEvent")}, nullptr,
                                        " arrow down ");
        cls.method<&translate_on_release>("_onRelease", {arg("self"), arg("e").annotated("QMouseEvent")}, nullptr,
                                          " arrow up ");
        TranslateYAnimation.set(cls.create());
        m.set("TranslateYAnimation", TranslateYAnimation);
    }
    {
        // No bases: this class is combined with a widget class, and its super calls follow that
        // class's MRO.
        ClassBuilder cls(m, "BackgroundAnimationWidget", {}, " Background animation widget ");
        cls.method<&background_init>("__init__", {arg("self"), star_args("args"), star_kwargs("kwargs")});
        cls.method<&background_event_filter>("eventFilter", {arg("self"), arg("obj"), arg("e")});
        cls.method<&background_mouse_press>("mousePressEvent", {arg("self"), arg("e")});
        cls.method<&background_mouse_release>("mouseReleaseEvent", {arg("self"), arg("e")});
        cls.method<&background_enter>("enterEvent", {arg("self"), arg("e")});
        cls.method<&background_leave>("leaveEvent", {arg("self"), arg("e")});
        cls.method<&background_focus_in>("focusInEvent", {arg("self"), arg("e")});
        cls.method<&background_focus_out>("focusOutEvent", {arg("self"), arg("e")});
        // The base gives transparent for every state. Subclasses override these methods to show
        // distinct colours.
        cls.method<&default_normal_colour>("_normalBackgroundColor", {arg("self")});
        cls.method<&normal_colour>("_hoverBackgroundColor", {arg("self")});
        cls.method<&normal_colour>("_pressedBackgroundColor", {arg("self")});
        cls.method<&normal_colour>("_focusInBackgroundColor", {arg("self")});
        cls.method<&normal_colour>("_disabledBackgroundColor", {arg("self")});
        cls.method<&update_background_colour>("_updateBackgroundColor", {arg("self")});
        cls.method<&get_background_colour>("getBackgroundColor", {arg("self")});
        cls.method<&set_background_colour>("setBackgroundColor", {arg("self"), arg("color").annotated("QColor")});
        object getter = cls.method<&background_colour_property>("backgroundColor", {arg("self")});
        cls.attr("backgroundColor", call(borrow(reinterpret_cast<PyObject*>(&PyProperty_Type)), getter));
        BackgroundAnimationWidget.set(cls.create());
        m.set("BackgroundAnimationWidget", BackgroundAnimationWidget);
    }
    {
        ClassBuilder cls(m, "BackgroundColorObject", {m.get("QObject")}, " Background color object ");
        cls.method<&colour_object_init>("__init__",
                                        {arg("self"), arg("parent").annotated("BackgroundAnimationWidget")});
        object getter = cls.method<&colour_object_get>("backgroundColor", {arg("self")});
        object setter = cls.method<&colour_object_set>("backgroundColor", {arg("self"), arg("color")});
        cls.attr("backgroundColor", make_property(m, m.get("QColor"), getter, setter));
        BackgroundColorObject.set(cls.create());
        m.set("BackgroundColorObject", BackgroundColorObject);
    }
    {
        // Derives from QPropertyAnimation, so the object is itself the colour animation.
        ClassBuilder cls(m, "DropShadowAnimation", {m.get("QPropertyAnimation")}, " Drop shadow animation ");
        object colour = m.get("QColor");
        cls.method<&shadow_init>("__init__", {arg("self"), arg("parent"),
                                              arg("normalColor", call(colour, 0, 0, 0, 0)).annotated("QColor"),
                                              arg("hoverColor", call(colour, 0, 0, 0, 75)).annotated("QColor")});
        cls.method<&shadow_set_blur_radius>("setBlurRadius",
                                            {arg("self"), arg("radius").typed(ParamType::Int).annotated("int")});
        cls.method<&shadow_set_offset>("setOffset", {arg("self"), arg("dx").typed(ParamType::Int).annotated("int"),
                                                     arg("dy").typed(ParamType::Int).annotated("int")});
        cls.method<&shadow_set_normal_colour>("setNormalColor", {arg("self"), arg("color").annotated("QColor")});
        cls.method<&shadow_set_hover_colour>("setHoverColor", {arg("self"), arg("color").annotated("QColor")});
        cls.method<&no_hook>("setColor", {arg("self"), arg("color")});
        cls.method<&shadow_create_effect>("_createShadowEffect", {arg("self")});
        cls.method<&shadow_event_filter>("eventFilter", {arg("self"), arg("obj"), arg("e").annotated("QEvent")});
        cls.method<&shadow_on_finished>("_onAniFinished", {arg("self")});
        DropShadowAnimation.set(cls.create());
        m.set("DropShadowAnimation", DropShadowAnimation);
    }
}

void make_enum(Module& m, const char* name, const char* doc,
               std::initializer_list<std::pair<const char*, object>> members) {
    ClassBuilder cls(m, name, {m.get("Enum")}, doc);
    for (const auto& [member, value] : members) cls.attr(member, value);
    m.set(name, cls.create());
}

// `@<registrar>.register(<enum>.<member>)` on a class made by `make`.
template <class Make>
object registered_class(Module& m, const char* registrar, const char* enumeration, const char* member, Make make) {
    // Same as decorating the new class with @<registrar>.register(<enum>.<member>).
    object decorator = call_method(m.get(registrar), "register"_n, attr(m.get(enumeration), intern(member)));
    return call(decorator, make());
}

template <auto Init, ClassRef* Cls, auto Get, auto Set>
void make_holder(Module& m, const char* name, const char* doc, const char* member, const char* property_name,
                 Param value_param, handle property_type) {
    // Each holder subclass registers into the base's objects dict under its
    // FluentAnimationProperty member.
    object cls = registered_class(m, "FluentAnimationProperObject", "FluentAnimationProperty", member, [&] {
        ClassBuilder builder(m, name, {m.get("FluentAnimationProperObject")}, doc);
        builder.method<Init>("__init__", {arg("self"), arg("parent", none())});
        object getter = builder.method<Get>("getValue", {arg("self")});
        object setter = builder.method<Set>("setValue", {arg("self"), std::move(value_param)});
        builder.attr(property_name, make_property(m, property_type, getter, setter));
        return builder.create();
    });
    Cls->set(cls);
    m.set(name, cls);
}

void make_holders(Module& m) {
    {
        // Built first, since every holder derives from it and registers into its objects dict.
        ClassBuilder cls(m, "FluentAnimationProperObject", {m.get("QObject")}, " Fluent animation property object ");
        cls.attr("objects", steal(PyDict_New()));
        cls.method<&holder_base_init>("__init__", {arg("self"), arg("parent", none())});
        cls.method<&holder_base_get>("getValue", {arg("self")});
        cls.method<&holder_base_set>("setValue", {arg("self"), arg("value", none())});
        cls.class_method<&register_factory<"objects", "FluentAnimationProperObject.register.<locals>.wrapper">>(
            "register", {arg("cls"), arg("name")}, nullptr, register_doc);
        cls.class_method<&holder_create>(
            "create", {arg("cls"), arg("propertyType").annotated("FluentAnimationProperty"), arg("parent", none())});
        FluentAnimationProperObject.set(cls.create());
        m.set("FluentAnimationProperObject", FluentAnimationProperObject);
    }
    const object real = float_type();
    make_holder<&position_init, &PositionObject, &holder_get<"_position">, &holder_set<"_position">>(
        m, "PositionObject", " Position object ", "POSITION", "position", arg("pos").annotated("QPoint"),
        m.get("QPoint"));
    make_holder<&number_holder_init<&ScaleObject, "_scale", 1>, &ScaleObject, &holder_get<"_scale">,
                &holder_set<"_scale">>(m, "ScaleObject", " Scale object ", "SCALE", "scale",
                                       arg("scale").typed(ParamType::Float).annotated("float"), real);
    make_holder<&number_holder_init<&AngleObject, "_angle", 0>, &AngleObject, &holder_get<"_angle">,
                &holder_set<"_angle">>(m, "AngleObject", " Angle object ", "ANGLE", "angle",
                                       arg("angle").typed(ParamType::Float).annotated("float"), real);
    make_holder<&number_holder_init<&OpacityObject, "_opacity", 0>, &OpacityObject, &holder_get<"_opacity">,
                &holder_set<"_opacity">>(m, "OpacityObject", " Opacity object ", "OPACITY", "opacity",
                                         arg("opacity").typed(ParamType::Float).annotated("float"), real);
}

// FastDismissAnimation inherits FastInvoke's curve and durations. PointToPointAnimation inherits
// those durations with its own curve.
void make_fluent_animations(Module& m) {
    {
        ClassBuilder cls(m, "FluentAnimation", {m.get("QPropertyAnimation")}, " Fluent animation base ");
        cls.attr("animations", steal(PyDict_New()));
        cls.method<&fluent_init>("__init__", {arg("self"), arg("parent", none())});
        cls.class_method<&create_bezier_curve>("createBezierCurve",
                                               {arg("cls"), arg("x1"), arg("y1"), arg("x2"), arg("y2")});
        cls.class_method<&linear_curve>("curve", {arg("cls")});
        cls.method<&set_speed>("setSpeed", {arg("self"), arg("speed").annotated("FluentAnimationSpeed")}, nullptr,
                               " set the speed of animation ");
        cls.method<&fixed_duration<100>>("speedToDuration",
                                         {arg("self"), arg("speed").annotated("FluentAnimationSpeed")});
        cls.method<&start_animation>("startAnimation", {arg("self"), arg("endValue"), arg("startValue", none())});
        cls.method<&fluent_value>("value", {arg("self")});
        cls.method<&fluent_set_value>("setValue", {arg("self"), arg("value")});
        cls.class_method<&register_factory<"animations", "FluentAnimation.register.<locals>.wrapper">>(
            "register", {arg("cls"), arg("name")}, nullptr, register_doc);
        cls.class_method<&fluent_create>(
            "create",
            {arg("cls"), arg("aniType").annotated("FluentAnimationType"),
             arg("propertyType").annotated("FluentAnimationProperty"),
             arg("speed", attr(m.get("FluentAnimationSpeed"), "FAST"_n)).annotated("FluentAnimationSpeed"),
             arg("value", none()), arg("parent", none())},
            "FluentAnimation");
        FluentAnimation.set(cls.create());
        m.set("FluentAnimation", FluentAnimation);
    }
    auto make = [&](const char* name, const char* base, const char* doc, const char* member, auto&& fill) {
        m.set(name, registered_class(m, "FluentAnimation", "FluentAnimationType", member, [&] {
                  ClassBuilder cls(m, name, {m.get(base)}, doc);
                  fill(cls);
                  return cls.create();
              }));
    };
    const auto speed = [] { return arg("speed").annotated("FluentAnimationSpeed"); };
    make("FastInvokeAnimation", "FluentAnimation", " Fast invoke animation ", "FAST_INVOKE", [&](ClassBuilder& c) {
        c.class_method<&fast_invoke_curve>("curve", {arg("cls")});
        c.method<&fast_invoke_duration>("speedToDuration", {arg("self"), speed()});
    });
    make("StrongInvokeAnimation", "FluentAnimation", " Strong invoke animation ", "STRONG_INVOKE",
         [&](ClassBuilder& c) {
             c.class_method<&strong_invoke_curve>("curve", {arg("cls")});
             c.method<&fixed_duration<667>>("speedToDuration", {arg("self"), speed()});
         });
    make("FastDismissAnimation", "FastInvokeAnimation", " Fast dismiss animation ", "FAST_DISMISS",
         [](ClassBuilder&) {});
    make("SoftDismissAnimation", "FluentAnimation", " Soft dismiss animation ", "SOFT_DISMISS", [&](ClassBuilder& c) {
        c.class_method<&soft_dismiss_curve>("curve", {arg("cls")});
        c.method<&fixed_duration<167>>("speedToDuration", {arg("self"), speed()});
    });
    make("PointToPointAnimation", "FastDismissAnimation", " Point to point animation ", "POINT_TO_POINT",
         [&](ClassBuilder& c) { c.class_method<&point_to_point_curve>("curve", {arg("cls")}); });
    make("FadeInOutAnimation", "FluentAnimation", " Fade in/out animation ", "FADE_IN_OUT", [&](ClassBuilder& c) {
        c.method<&fixed_duration<83>>("speedToDuration", {arg("self"), speed()});
    });
}

// Event codes are read before any class is built. The enums come before the holders and
// animations, whose registration and default speed look them up.
void body(Module& m) {
    m.from_import("enum", {"Enum"});
    m.from_import("PySide6.QtCore",
                  {"QEasingCurve", "QEvent", "QObject", "QPropertyAnimation", "Property", "Signal", "QPoint", "QPointF"});
    m.from_import("PySide6.QtGui", {"QMouseEvent", "QEnterEvent", "QColor"});
    m.from_import("PySide6.QtWidgets", {"QWidget", "QLineEdit", "QGraphicsDropShadowEffect"});
    m.from_import("kestro.material.styles", {"useTheme"});
    m.from_import("kestro.hooks", {"useEffect"});

    object types = attr(m.get("QEvent"), "Type"_n);
    events = {as_long(attr(types, "MouseButtonPress"_n)), as_long(attr(types, "MouseButtonRelease"_n)),
              as_long(attr(types, "Enter"_n)), as_long(attr(types, "Leave"_n)),
              as_long(attr(types, "EnabledChange"_n))};

    make_event_filter_classes(m);

    make_enum(m, "FluentAnimationSpeed", " Fluent animation speed ",
              {{"FAST", to_object(0)}, {"MEDIUM", to_object(1)}, {"SLOW", to_object(2)}});
    make_enum(m, "FluentAnimationType", " Fluent animation type ",
              {{"FAST_INVOKE", to_object(0)},
               {"STRONG_INVOKE", to_object(1)},
               {"FAST_DISMISS", to_object(2)},
               {"SOFT_DISMISS", to_object(3)},
               {"POINT_TO_POINT", to_object(4)},
               {"FADE_IN_OUT", to_object(5)}});
    make_enum(m, "FluentAnimationProperty", " Fluent animation property ",
              {{"POSITION", to_object("position")},
               {"SCALE", to_object("scale")},
               {"ANGLE", to_object("angle")},
               {"OPACITY", to_object("opacity")}});

    make_holders(m);
    make_fluent_animations(m);
}

}  // namespace

KESTRO_MODULE(animation, body)
