from kestro.hooks import State

__all__ = ["getTranslatedText"]


def getTranslatedText(value):
    if isinstance(value, State):
        return getTranslatedText(value.value)
    if value is None:
        return ""
    if isinstance(value, str):
        return value
    if callable(value):
        result = value()
        return "" if result is None else str(result)
    return str(value)
