#!/usr/bin/python3
"""Draws the menu icon of q4: a frame of three bodies as the program draws its schemes
(white lines and yellow points on blue), one support drawn and the other replaced by its
reactions in light green. Writes q4.svg and the PNG sizes beside this script.

usage: /usr/bin/python3 packaging/draw_icon.py   (needs python3-cairo)
"""

import math
import os

import cairo

BLUE = (0x00 / 255, 0x00 / 255, 0xAA / 255)      # colour 1 of the palette
WHITE = (1.0, 1.0, 1.0)                          # colour 15
YELLOW = (1.0, 1.0, 0x55 / 255)                  # colour 14
LIGHT_GREEN = (0x55 / 255, 1.0, 0x55 / 255)      # colour 10
SIZE = 64.0  # the drawing's own units; every output is scaled from it


def rounded_square(ctx, margin, radius):
    a, b = margin, SIZE - margin
    ctx.new_sub_path()
    ctx.arc(b - radius, a + radius, radius, -math.pi / 2, 0)
    ctx.arc(b - radius, b - radius, radius, 0, math.pi / 2)
    ctx.arc(a + radius, b - radius, radius, math.pi / 2, math.pi)
    ctx.arc(a + radius, a + radius, radius, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def polyline(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.stroke()


def support(ctx, x, y):
    """A pinned support under (x, y): a triangle standing on a hatched ground line."""
    ctx.move_to(x, y)
    ctx.line_to(x - 5, y + 7)
    ctx.line_to(x + 5, y + 7)
    ctx.close_path()
    ctx.stroke()
    polyline(ctx, [(x - 8, y + 7), (x + 8, y + 7)])
    for i in range(4):
        hx = x - 6 + 4 * i
        polyline(ctx, [(hx, y + 7), (hx - 3, y + 10)])


def arrow(ctx, tail, head):
    polyline(ctx, [tail, head])
    angle = math.atan2(head[1] - tail[1], head[0] - tail[0])
    for side in (-1, 1):
        a = angle + math.pi - side * math.radians(28)
        polyline(ctx, [head, (head[0] + 5 * math.cos(a), head[1] + 5 * math.sin(a))])


def point(ctx, x, y):
    ctx.set_source_rgb(*YELLOW)
    ctx.arc(x, y, 2.6, 0, 2 * math.pi)
    ctx.fill()


def draw(ctx, scale):
    ctx.scale(scale, scale)
    rounded_square(ctx, 2, 9)
    ctx.set_source_rgb(*BLUE)
    ctx.fill()

    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(3.2)
    polyline(ctx, [(12, 44), (12, 12), (42, 12)])   # body 1, an angle
    polyline(ctx, [(42, 12), (42, 44)])             # body 2, a post
    polyline(ctx, [(12, 28), (28, 28), (28, 37)])   # body 3, a bracket
    ctx.set_line_width(1.6)
    support(ctx, 12, 44)

    # The right support taken away and replaced by its reactions, as on a free-body
    # diagram: one along +x from the point, one along +y into it.
    ctx.set_source_rgb(*LIGHT_GREEN)
    ctx.set_line_width(2.4)
    arrow(ctx, (42, 44), (56, 44))
    arrow(ctx, (42, 59), (42, 47))

    for x, y in ((12, 12), (42, 12), (12, 28), (12, 44), (42, 44), (28, 37)):
        point(ctx, x, y)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    svg = cairo.SVGSurface(os.path.join(here, "q4.svg"), SIZE, SIZE)
    draw(cairo.Context(svg), 1.0)
    svg.finish()
    for size in (48, 128):
        png = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        draw(cairo.Context(png), size / SIZE)
        png.write_to_png(os.path.join(here, "q4-%d.png" % size))


if __name__ == "__main__":
    main()
