from types import SimpleNamespace

__all__ = ["TypographyStyle", "VARIANTS", "create_typography"]


class TypographyStyle:
    def __init__(self, fontWeight, lineHeight, fontSize, fontFamily=None):
        self.fontWeight = fontWeight
        self.lineHeight = lineHeight
        self.fontSize = fontSize
        self.fontFamily = fontFamily

    def to_qss_props(self):
        props = f"font-weight: {self.fontWeight}; font-size: {self.fontSize}; line-height: {self.lineHeight};"
        if self.fontFamily:
            props += f" font-family: {self.fontFamily};"
        return props

    def __repr__(self):
        return (f"TypographyStyle(fontWeight={self.fontWeight!r}, lineHeight={self.lineHeight!r}, "
                f"fontSize={self.fontSize!r}, fontFamily={self.fontFamily!r})")


# variant: (fontWeight, lineHeight, fontSize)
VARIANTS = {
    "h1": (300, "1.167", "96px"),
    "h2": (300, "1.2", "60px"),
    "h3": (400, "1.167", "48px"),
    "h4": (400, "1.235", "34px"),
    "h5": (400, "1.334", "24px"),
    "h6": (500, "1.6", "20px"),
    "subtitle1": (400, "1.75", "16px"),
    "subtitle2": (500, "1.57", "14px"),
    "body1": (400, "1.5", "16px"),
    "body2": (400, "1.43", "14px"),
    "button": (500, "1.75", "14px"),
    "caption": (400, "1.66", "12px"),
    "overline": (400, "2.66", "12px"),
}


def create_typography(fontFamily=None):
    return SimpleNamespace(**{
        name: TypographyStyle(weight, line_height, size, fontFamily)
        for name, (weight, line_height, size) in VARIANTS.items()
    })
