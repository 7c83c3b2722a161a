from kestro.hooks import State

__all__ = ["value_of", "state_getter"]


def value_of(prop):
    """The value of a State property, or the property itself."""
    return prop.value if isinstance(prop, State) else prop


def state_getter(attribute):
    """A `_get_<prop>` method reading the stored `attribute` through `value_of`."""
    def get(self):
        return value_of(getattr(self, attribute))

    get.__name__ = get.__qualname__ = f"_get{attribute}"
    return get
