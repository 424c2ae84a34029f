"""Building blocks for the model generators: parts (boxes, cylinders, spheres, tapered
prisms) placed by offset, rotation and scale into sub-meshes, one per material, written as
glTF 2.0 with the buffer embedded as base64. Texture coordinates are in metres over
`uv_scale`, so a surface texture keeps its size whatever the part's size.
Python 3 standard library only; the same input gives the same bytes."""

import base64
import json
import math
import struct


def _rot(v, rx, ry, rz):
    """Rotates v by Euler angles in degrees, X then Y then Z."""
    x, y, z = v
    for axis, deg in (("x", rx), ("y", ry), ("z", rz)):
        if not deg:
            continue
        c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
        if axis == "x":
            y, z = y * c - z * s, y * s + z * c
        elif axis == "y":
            x, z = x * c + z * s, -x * s + z * c
        else:
            x, y = x * c - y * s, x * s + y * c
    return (x, y, z)


def _norm(v):
    length = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / length for c in v)


class SubMesh:
    def __init__(self, material):
        self.material = material
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def quad(self, a, b, c, d, uv_scale):
        """A flat quad a-b-c-d counter-clockwise seen from its front, UVs by its own axes."""
        n = _norm(_cross(_sub(b, a), _sub(d, a)))
        ex = _norm(_sub(b, a))
        ey = _cross(n, ex)
        base = len(self.positions)
        for p in (a, b, c, d):
            rel = _sub(p, a)
            self.positions.append(p)
            self.normals.append(n)
            self.uvs.append((_dot(rel, ex) / uv_scale, -_dot(rel, ey) / uv_scale))
        self.indices += [base, base + 1, base + 2, base, base + 2, base + 3]

    def triangle_strip_ring(self, ring_a, ring_b, normals_a, normals_b, v_a, v_b, uv_scale):
        """Joins two rings of points of a round part with smooth normals."""
        base = len(self.positions)
        count = len(ring_a)
        for i in range(count):
            u = i / (count - 1) * 2 * math.pi * 0.5 / uv_scale
            self.positions += [ring_a[i], ring_b[i]]
            self.normals += [normals_a[i], normals_b[i]]
            self.uvs += [(u, v_a), (u, v_b)]
        for i in range(count - 1):
            a, b, c, d = base + 2 * i, base + 2 * i + 1, base + 2 * i + 3, base + 2 * i + 2
            self.indices += [a, d, c, a, c, b]


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


class Model:
    def __init__(self, name):
        self.name = name
        self.subs = {}
        self.order = []

    def sub(self, material):
        if material not in self.subs:
            self.subs[material] = SubMesh(material)
            self.order.append(material)
        return self.subs[material]

    def _place(self, p, at, rot):
        p = _rot(p, *rot)
        return (p[0] + at[0], p[1] + at[1], p[2] + at[2])

    def box(self, material, size, at=(0, 0, 0), rot=(0, 0, 0), uv_scale=1.0, taper=1.0):
        """A box of `size` centred at `at`; `taper` shrinks its top face (a gaunt body, a lampshade)."""
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        def corner(sx, sy, sz):
            k = taper if sy > 0 else 1.0
            return self._place((sx * hx * k, sy * hy, sz * hz * k), at, rot)
        c = {(sx, sy, sz): corner(sx, sy, sz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)}
        faces = [
            ((-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)),      # +z
            ((1, -1, -1), (-1, -1, -1), (-1, 1, -1), (1, 1, -1)),  # -z
            ((1, -1, 1), (1, -1, -1), (1, 1, -1), (1, 1, 1)),      # +x
            ((-1, -1, -1), (-1, -1, 1), (-1, 1, 1), (-1, 1, -1)),  # -x
            ((-1, 1, 1), (1, 1, 1), (1, 1, -1), (-1, 1, -1)),      # +y
            ((-1, -1, -1), (1, -1, -1), (1, -1, 1), (-1, -1, 1)),  # -y
        ]
        s = self.sub(material)
        for f in faces:
            s.quad(*(c[k] for k in f), uv_scale)

    def cylinder(self, material, radius, height, at=(0, 0, 0), rot=(0, 0, 0), segments=12, uv_scale=1.0,
                 top_radius=None, caps=True):
        """Along Y, centred at `at`."""
        top_radius = radius if top_radius is None else top_radius
        s = self.sub(material)
        bottom, top, nb, nt = [], [], [], []
        slope = (radius - top_radius) / height
        for i in range(segments + 1):
            a = 2 * math.pi * i / segments
            ca, sa = math.cos(a), math.sin(a)
            bottom.append(self._place((ca * radius, -height / 2, sa * radius), at, rot))
            top.append(self._place((ca * top_radius, height / 2, sa * top_radius), at, rot))
            n = _norm(_rot((ca, slope, sa), *rot))
            nb.append(n)
            nt.append(n)
        s.triangle_strip_ring(top, bottom, nt, nb, 0, height / uv_scale, uv_scale)
        if not caps:
            return
        for y, r, up in ((height / 2, top_radius, 1), (-height / 2, radius, -1)):
            if r <= 0:
                continue
            centre = self._place((0, y, 0), at, rot)
            n = _norm(_rot((0, up, 0), *rot))
            base = len(s.positions)
            s.positions.append(centre)
            s.normals.append(n)
            s.uvs.append((0.5, 0.5))
            for i in range(segments + 1):
                a = 2 * math.pi * i / segments
                s.positions.append(self._place((math.cos(a) * r, y, math.sin(a) * r), at, rot))
                s.normals.append(n)
                s.uvs.append((0.5 + math.cos(a) * r / uv_scale, 0.5 + math.sin(a) * r / uv_scale))
            for i in range(segments):
                if up > 0:
                    s.indices += [base, base + i + 2, base + i + 1]
                else:
                    s.indices += [base, base + i + 1, base + i + 2]

    def panel(self, material, width, height, at=(0, 0, 0), rot=(0, 0, 0), uv_size=None):
        """A flat rectangle `width` along X and `height` along Y facing +Z, centred at `at`, its
        picture stretched over `uv_size` metres (the whole panel when not given), the picture's
        top row at the panel's top."""
        su, sv = uv_size or (width, height)
        hx, hy = width / 2, height / 2
        s = self.sub(material)
        base = len(s.positions)
        n = _norm(_rot((0, 0, 1), *rot))
        for x, y in ((-hx, -hy), (hx, -hy), (hx, hy), (-hx, hy)):
            s.positions.append(self._place((x, y, 0), at, rot))
            s.normals.append(n)
            s.uvs.append(((x + hx) / su, (hy - y) / sv))
        s.indices += [base, base + 1, base + 2, base, base + 2, base + 3]

    def bevel_box(self, material, size, bevel, at=(0, 0, 0), rot=(0, 0, 0), uv_scale=1.0):
        """A box whose four edges along Z are chamfered by `bevel`: a panel, a counter top or a
        door that catches the light along its edges instead of ending in a hard line."""
        hx, hy, b = size[0] / 2, size[1] / 2, bevel
        outline = [(-hx + b, -hy), (hx - b, -hy), (hx, -hy + b), (hx, hy - b),
                   (hx - b, hy), (-hx + b, hy), (-hx, hy - b), (-hx, -hy + b)]
        self.extrude(material, outline, size[2], at, rot, uv_scale)

    def extrude(self, material, outline, depth, at=(0, 0, 0), rot=(0, 0, 0), uv_scale=1.0):
        """A prism: the convex `outline` (x, y points counter-clockwise seen from +Z) drawn
        from z = -depth / 2 to depth / 2, flat sides, both ends capped."""
        s = self.sub(material)
        d = depth / 2
        front = [self._place((x, y, d), at, rot) for x, y in outline]
        back = [self._place((x, y, -d), at, rot) for x, y in outline]
        count = len(outline)
        for i in range(count):
            j = (i + 1) % count
            s.quad(back[i], back[j], front[j], front[i], uv_scale)
        self._fan(s, front, uv_scale)
        self._fan(s, list(reversed(back)), uv_scale)

    def _fan(self, s, ring, uv_scale):
        """A flat convex polygon, its points counter-clockwise seen from its front."""
        n = _norm(_cross(_sub(ring[1], ring[0]), _sub(ring[2], ring[0])))
        ex = _norm(_sub(ring[1], ring[0]))
        ey = _cross(n, ex)
        base = len(s.positions)
        for p in ring:
            rel = _sub(p, ring[0])
            s.positions.append(p)
            s.normals.append(n)
            s.uvs.append((_dot(rel, ex) / uv_scale, -_dot(rel, ey) / uv_scale))
        for i in range(1, len(ring) - 1):
            s.indices += [base, base + i, base + i + 1]

    def arched_block(self, material, width, bottom, top, depth, radius, at=(0, 0, 0), segments=12, uv_scale=1.0):
        """The block over a round-headed opening: `width` wide from y = `bottom` (where the arch
        springs) to `top`, `depth` thick along Z, a half circle of `radius` cut from its underside
        about (0, bottom), with the arch's curved underside (soffit) drawn. What carries it (piers,
        a wall) covers its flat underside beside the arch, so that is not drawn."""
        s = self.sub(material)
        hx, d = width / 2, depth / 2
        corner = math.atan2(top - bottom, hx)
        angles = sorted({math.pi * i / segments for i in range(segments + 1)} | {corner, math.pi - corner})

        def edge(a):  # where a ray from the arch's centre at angle a leaves the block
            c, sn = math.cos(a), math.sin(a)
            if abs(c) > 1e-9 and abs(hx / c) * sn <= top - bottom + 1e-9:
                return (math.copysign(hx, c), bottom + abs(hx / c) * sn)
            return (c * (top - bottom) / sn, top)

        def arc(a):
            return (radius * math.cos(a), bottom + radius * math.sin(a))

        def p(xy, z):
            return self._place((xy[0], xy[1], z), at, (0, 0, 0))

        for a0, a1 in zip(angles, angles[1:]):
            i0, i1, o0, o1 = arc(a0), arc(a1), edge(a0), edge(a1)
            s.quad(p(i0, d), p(o0, d), p(o1, d), p(i1, d), uv_scale)       # front face
            s.quad(p(i1, -d), p(o1, -d), p(o0, -d), p(i0, -d), uv_scale)   # back face
            s.quad(p(i0, -d), p(i0, d), p(i1, d), p(i1, -d), uv_scale)     # soffit, facing the opening
        s.quad(p((-hx, top), d), p((hx, top), d), p((hx, top), -d), p((-hx, top), -d), uv_scale)  # top
        for x in (-hx, hx):  # the block's ends
            a, b = p((x, bottom), d), p((x, bottom), -d)
            c, e = p((x, top), -d), p((x, top), d)
            if x > 0:
                s.quad(a, b, c, e, uv_scale)
            else:
                s.quad(b, a, e, c, uv_scale)

    def sphere(self, material, radius, at=(0, 0, 0), scale=(1, 1, 1), rings=8, segments=12):
        s = self.sub(material)
        prev = None
        for j in range(rings + 1):
            phi = math.pi * j / rings
            ring, normals = [], []
            for i in range(segments + 1):
                th = 2 * math.pi * i / segments
                d = (math.sin(phi) * math.cos(th), math.cos(phi), math.sin(phi) * math.sin(th))
                ring.append((at[0] + d[0] * radius * scale[0], at[1] + d[1] * radius * scale[1],
                             at[2] + d[2] * radius * scale[2]))
                normals.append(_norm((d[0] / scale[0], d[1] / scale[1], d[2] / scale[2])))
            if prev:
                s.triangle_strip_ring(prev[0], ring, prev[1], normals, (j - 1) / rings, j / rings, 1.0)
            prev = (ring, normals)

    def write(self, path):
        """glTF 2.0: one mesh, a primitive per material in the order first used."""
        blob = bytearray()
        views, accessors, primitives, materials = [], [], [], []

        def add_view(data, target):
            while len(blob) % 4:
                blob.append(0)
            views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
            blob.extend(data)
            return len(views) - 1

        for material in self.order:
            s = self.subs[material]
            pos = b"".join(struct.pack("<3f", *p) for p in s.positions)
            nor = b"".join(struct.pack("<3f", *n) for n in s.normals)
            uv = b"".join(struct.pack("<2f", *t) for t in s.uvs)
            big = len(s.positions) > 65535
            idx = b"".join(struct.pack("<I" if big else "<H", i) for i in s.indices)
            lo = [min(p[k] for p in s.positions) for k in range(3)]
            hi = [max(p[k] for p in s.positions) for k in range(3)]
            attrs = {}
            for name, data, kind, extra in (("POSITION", pos, "VEC3", {"min": lo, "max": hi}),
                                            ("NORMAL", nor, "VEC3", {}), ("TEXCOORD_0", uv, "VEC2", {})):
                accessors.append(dict({"bufferView": add_view(data, 34962), "componentType": 5126,
                                       "count": len(s.positions), "type": kind}, **extra))
                attrs[name] = len(accessors) - 1
            accessors.append({"bufferView": add_view(idx, 34963), "componentType": 5125 if big else 5123,
                              "count": len(s.indices), "type": "SCALAR"})
            materials.append({"name": material})
            primitives.append({"attributes": attrs, "indices": len(accessors) - 1, "material": len(materials) - 1})

        doc = {
            "asset": {"version": "2.0", "generator": "Clasprig content/models/source"},
            "scene": 0,
            "scenes": [{"nodes": [0]}],
            "nodes": [{"name": self.name, "mesh": 0}],
            "meshes": [{"name": self.name, "primitives": primitives}],
            "materials": materials,
            "buffers": [{"byteLength": len(blob),
                         "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
            "bufferViews": views,
            "accessors": accessors,
        }
        with open(path, "w") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")
