from .use_translation import i18n, translate

__all__ = ["i18n", "translate"]
