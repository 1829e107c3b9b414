"""The small textures the particle files use, drawn with PIL.

All are prefixed "particle_" so they cannot clash with the game's own image names. The star,
sparkle and glow are white so the emitters' start and finish colours tint them; the coin
keeps its gold and is drawn with white particle colours.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

SIZE = 32
SUPERSAMPLE = 4  # draw large, then shrink, for smooth edges


def _white(alpha):
    """A white image with the given alpha mask, shrunk to the final size."""
    image = Image.new("RGBA", alpha.size, (255, 255, 255, 0))
    image.putalpha(alpha)
    return image.resize((SIZE, SIZE), Image.LANCZOS)


def _mask():
    return Image.new("L", (SIZE * SUPERSAMPLE, SIZE * SUPERSAMPLE), 0)


def _blurred(mask, radius):
    return mask.filter(ImageFilter.GaussianBlur(radius))


def _star_points(centre, outer, inner, points, rotation=-math.pi / 2):
    result = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = rotation + i * math.pi / points
        result.append((centre + radius * math.cos(angle), centre + radius * math.sin(angle)))
    return result


def star():
    """A five-pointed white star with a soft halo."""
    big = SIZE * SUPERSAMPLE
    halo, shape = _mask(), _mask()
    ImageDraw.Draw(halo).polygon(_star_points(big / 2, big * 0.46, big * 0.22, 5), fill=110)
    ImageDraw.Draw(shape).polygon(_star_points(big / 2, big * 0.42, big * 0.18, 5), fill=255)
    return _white(ImageChops.lighter(_blurred(halo, big * 0.06), shape))


def sparkle():
    """A four-pointed twinkle: thin long rays around a glowing centre."""
    big = SIZE * SUPERSAMPLE
    rays, centre = _mask(), _mask()
    ImageDraw.Draw(rays).polygon(_star_points(big / 2, big * 0.48, big * 0.07, 4, rotation=0),
                                 fill=255)
    ImageDraw.Draw(centre).ellipse([big * 0.3, big * 0.3, big * 0.7, big * 0.7], fill=200)
    return _white(ImageChops.lighter(rays, _blurred(centre, big * 0.08)))


def glow():
    """A round soft dot whose alpha falls off smoothly to the edge (puffs, mist)."""
    image = Image.new("RGBA", (SIZE, SIZE), (255, 255, 255, 0))
    centre = (SIZE - 1) / 2
    alpha = Image.new("L", (SIZE, SIZE))
    alpha.putdata([
        int(255 * max(0.0, 1.0 - math.hypot(x - centre, y - centre) / (SIZE / 2)) ** 1.6)
        for y in range(SIZE) for x in range(SIZE)
    ])
    image.putalpha(alpha)
    return image


def coin():
    """A gold coin with a darker rim and a shine."""
    big = SIZE * SUPERSAMPLE
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse([big * 0.04, big * 0.04, big * 0.96, big * 0.96], fill=(196, 124, 0, 255))
    draw.ellipse([big * 0.14, big * 0.14, big * 0.86, big * 0.86], fill=(255, 200, 30, 255))
    draw.ellipse([big * 0.26, big * 0.22, big * 0.46, big * 0.42], fill=(255, 244, 180, 255))
    return image.resize((SIZE, SIZE), Image.LANCZOS)


TEXTURES = {
    "particle_star.png": star,
    "particle_sparkle.png": sparkle,
    "particle_glow.png": glow,
    "particle_coin.png": coin,
}
