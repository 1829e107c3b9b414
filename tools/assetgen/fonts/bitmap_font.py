"""Renders a TTF/OTF font into an AngelCode BMFont: one PNG page and a text .fnt file.

Each glyph gets a vertical colour gradient inside a dark outline, so the text reads on any
background. Glyphs are packed in rows onto a power-of-two page. Coordinates follow the
format: origin at the top left, `base` is the distance from the top of a line to the
baseline, and a glyph is drawn at (pen x + xoffset, line top + yoffset).
"""

from dataclasses import dataclass

from PIL import Image, ImageDraw, ImageFont

PAGE_WIDTHS = (256, 512, 1024)  # the page of least area wins, then the squarest
PADDING = 2  # empty pixels around each glyph on the page, so filtering never bleeds


@dataclass(frozen=True)
class Style:
    source: str        # path of the TTF/OTF file
    size: int          # pixel size of the em
    outline: int       # outline width in pixels
    top: tuple         # fill colour at the top of the glyphs (RGB)
    bottom: tuple      # fill colour at the bottom of the glyphs (RGB)
    edge: tuple        # outline colour (RGB)


@dataclass
class Glyph:
    char: str
    image: Image.Image
    xoffset: int
    yoffset: int
    xadvance: int
    x: int = 0
    y: int = 0


def _gradient(width, height, top, bottom, first_row, span):
    """The fill colour for rows first_row.. of a line `span` pixels high, top to bottom."""
    column = Image.new("RGB", (1, height))
    for row in range(height):
        t = min(1.0, max(0.0, (first_row + row) / max(1, span - 1)))
        column.putpixel((0, row), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize((width, height))


def render_glyph(font, style, char, base, line_height):
    """One glyph as an RGBA image with its offsets relative to the line top and baseline."""
    advance = round(font.getlength(char)) + style.outline
    if char.isspace():
        return Glyph(char, Image.new("RGBA", (0, 0)), 0, 0, advance)
    left, top, right, bottom = font.getbbox(char, anchor="ls", stroke_width=style.outline)
    width, height = right - left, bottom - top
    origin = (-left, -top)
    outline_mask = Image.new("L", (width, height), 0)
    ImageDraw.Draw(outline_mask).text(origin, char, font=font, anchor="ls", fill=255,
                                      stroke_width=style.outline, stroke_fill=255)
    fill_mask = Image.new("L", (width, height), 0)
    ImageDraw.Draw(fill_mask).text(origin, char, font=font, anchor="ls", fill=255)

    glyph = Image.new("RGBA", (width, height), style.edge + (0,))
    glyph.putalpha(outline_mask)
    yoffset = base + top
    fill = _gradient(width, height, style.top, style.bottom, yoffset, line_height).convert("RGBA")
    fill.putalpha(fill_mask)
    glyph.alpha_composite(fill)
    return Glyph(char, glyph, left, yoffset, advance)


def _power_of_two(n):
    size = 1
    while size < n:
        size *= 2
    return size


def pack(glyphs):
    """Places the glyphs in rows on the smallest page; returns the page size."""
    sizes = [(width, _pack_rows(glyphs, width)) for width in PAGE_WIDTHS]
    best = min(sizes, key=lambda size: (size[0] * size[1], max(size) / min(size)))
    _pack_rows(glyphs, best[0])
    return best


def _pack_rows(glyphs, page_width):
    """Places the glyphs in rows across page_width; returns the page height (a power of two)."""
    x, y, row_height = PADDING, PADDING, 0
    for glyph in glyphs:
        width, height = glyph.image.size
        if x + width + PADDING > page_width:
            x, y, row_height = PADDING, y + row_height + PADDING, 0
        glyph.x, glyph.y = x, y
        x += width + PADDING
        row_height = max(row_height, height)
    return _power_of_two(y + row_height + PADDING)


def fnt_text(face, style, glyphs, line_height, base, page_file, page_size):
    lines = [
        'info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 '
        'aa=1 padding=0,0,0,0 spacing=%d,%d outline=%d' % (face, style.size, PADDING, PADDING,
                                                           style.outline),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 "
        "redChnl=0 greenChnl=0 blueChnl=0" % (line_height, base, page_size[0], page_size[1]),
        'page id=0 file="%s"' % page_file,
        "chars count=%d" % len(glyphs),
    ]
    for g in glyphs:
        width, height = g.image.size
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d "
                     "xadvance=%d page=0 chnl=15"
                     % (ord(g.char), g.x, g.y, width, height, g.xoffset, g.yoffset, g.xadvance))
    return "\n".join(lines) + "\n"


def build(face, style, chars, page_file):
    """Returns (page image, .fnt text) for the characters in the given style."""
    font = ImageFont.truetype(style.source, style.size)
    ascent, descent = font.getmetrics()
    base = ascent + style.outline
    line_height = ascent + descent + 2 * style.outline
    glyphs = [render_glyph(font, style, ch, base, line_height) for ch in sorted(set(chars))]
    page = Image.new("RGBA", pack(glyphs), (0, 0, 0, 0))
    for g in glyphs:
        if g.image.size[0]:
            page.paste(g.image, (g.x, g.y))
    return page, fnt_text(face, style, glyphs, line_height, base, page_file, page.size)
