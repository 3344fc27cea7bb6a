"""The road graph of a map: its lanes as directed centre lines, written into the scene as one
`RoadGraph` component (nodes, and lanes from node to node), so that the game can plan routes
on the roads (the autopilot does) and check that a level's targets lie by a road.

The lanes are read off the road pieces the map lays, so the graph grows with the map:

- every straight road piece (a Plane drawn with the "Asphalt" look, alone or as a part of a
  merged mesh) carries two lanes, one each way, a quarter of its width right of its centre
  line (traffic keeps to the right);
- a junction piece (a square or a disc of the junction asphalt) cuts the roads running into
  or through it, and joins every lane that arrives at it to every lane that leaves it, except
  the way back (no U-turns); a turn is drawn as a curve through the corner of the two lanes;
- road pieces that simply meet end to end (a bend laid as several straight pieces) join
  their lanes through the shared end, the same way;
- ground that is driven but is not a road (a square, a yard) carries no lanes of its own: a
  map gives those as `open_lanes`, lines of points driven in their order, and each end that
  meets a lane joins it.
"""
import math

from .common import JUNCTION, r2

JOIN_TOLERANCE = 1.5    # metres: lane ends this close are the same place
TOUCH_TOLERANCE = 0.6   # a road end this far outside a junction still runs into it
TURN_ROOM = 5.0         # lanes leave the road this far before a junction, so a turn is a curve a car can take
SHORTEST_PIECE = 1.0    # road left between two junctions shorter than this carries no lane
STRAIGHT_ON = 0.995     # cosine above which a move through a junction is straight on
SHARPEST_JOIN = -0.2    # cosine below which two ends meeting end to end are not joined
TURN_STEPS = 4          # pieces a turn's curve is drawn with


def _heading_vector(heading_deg, pitch_deg=0.0):
    h, p = math.radians(heading_deg), math.radians(pitch_deg)
    return (math.sin(h) * math.cos(p), -math.sin(p), math.cos(h) * math.cos(p))


def _add(a, b, s=1.0):
    return tuple(x + s * y for x, y in zip(a, b))


def _turned(v, heading_deg):
    """`v` (x, y, z) turned by a heading about the vertical."""
    h = math.radians(heading_deg)
    return (v[0] * math.cos(h) + v[2] * math.sin(h), v[1], -v[0] * math.sin(h) + v[2] * math.cos(h))


def _placed(objects):
    """Every object of the trees with where it stands and its heading in the map (an object's
    heading turns what it holds), and its own pitch."""
    def walk(obj, origin, turn):
        pos = _add(origin, _turned(obj.get("position", (0, 0, 0)), turn))
        rot = obj.get("rotation") or (0, 0, 0)
        yield obj, pos, turn + rot[1], rot[0]
        for child in obj.get("children", []):
            yield from walk(child, pos, turn + rot[1])

    for o in objects:
        yield from walk(o, (0, 0, 0), 0.0)


def _road_pieces(objects):
    """(centre of start, centre of end, width) of every straight road piece laid: a plane of
    the asphalt look, on its own or as a part of a merged mesh."""
    out = []

    def piece(pos, heading, pitch, size):
        half = _heading_vector(heading, pitch)
        out.append((_add(pos, half, -size[2] / 2), _add(pos, half, size[2] / 2), size[0]))

    for obj, pos, heading, pitch in _placed(objects):
        for comp in obj.get("components", []):
            if comp.get("type") != "MeshRenderer":
                continue
            if comp.get("mesh") == "Plane" and comp.get("look") == "Asphalt":
                piece(pos, heading, pitch, comp["size"])
            if comp.get("mesh") == "Merged":
                for p in comp.get("parts", []):
                    if p.get("primitive") == "Plane" and p.get("look") == "Asphalt":
                        prot = p.get("rotation") or (0, 0, 0)
                        piece(_add(pos, _turned(p["position"], heading)), heading + prot[1], prot[0], p["size"])
    return out


def _junctions(objects):
    """(centre, half size, round, heading) of every junction piece: squares and discs of
    junction asphalt."""
    out = []
    for obj, pos, heading, _ in _placed(objects):
        for comp in obj.get("components", []):
            if comp.get("type") == "MeshRenderer" and comp.get("color") == JUNCTION and \
                    comp.get("mesh") in ("Plane", "Cylinder"):
                out.append((pos, comp["size"][0] / 2, comp["mesh"] == "Cylinder", heading))
    return out


def _inside_interval(a, b, junction):
    """The part [t0, t1] (0..1 from a to b) of the road's centre line inside the junction, or None."""
    (cx, _, cz), half, round_, heading = junction
    half += TOUCH_TOLERANCE
    ax, az, bx, bz = a[0] - cx, a[2] - cz, b[0] - cx, b[2] - cz
    if round_:
        dx, dz = bx - ax, bz - az
        qa = dx * dx + dz * dz
        qb = 2 * (ax * dx + az * dz)
        qc = ax * ax + az * az - half * half
        disc = qb * qb - 4 * qa * qc
        if qa == 0 or disc <= 0:
            return None
        s = math.sqrt(disc)
        t0, t1 = (-qb - s) / (2 * qa), (-qb + s) / (2 * qa)
    else:
        # Into the square's own axes, then clip the line against it (Liang-Barsky).
        h = math.radians(heading)
        c, s_ = math.cos(h), math.sin(h)
        ax, az = ax * c - az * s_, ax * s_ + az * c
        bx, bz = bx * c - bz * s_, bx * s_ + bz * c
        t0, t1 = 0.0, 1.0
        for p, q in ((-(bx - ax), ax + half), (bx - ax, half - ax), (-(bz - az), az + half), (bz - az, half - az)):
            if p == 0:
                if q < 0:
                    return None
                continue
            r = q / p
            if p < 0:
                t0 = max(t0, r)
            else:
                t1 = min(t1, r)
        if t0 > t1:
            return None
    t0, t1 = max(t0, 0.0), min(t1, 1.0)
    return (t0, t1) if t0 < t1 else None


def _lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class _Graph:
    def __init__(self):
        self.nodes = []
        self.lanes = []

    def node(self, p):
        self.nodes.append(r2(p))
        return len(self.nodes) - 1

    def line(self, points):
        ids = [self.node(p) for p in points]
        for a, b in zip(ids, ids[1:]):
            self.lanes.append([a, b])
        return ids


class _End:
    """A lane's end at a junction or a road end: where it is, which way it runs, its node."""

    def __init__(self, point, direction, node, piece, arriving):
        self.point, self.direction, self.node, self.piece, self.arriving = point, direction, node, piece, arriving


def _flat_unit(a, b):
    dx, dz = b[0] - a[0], b[2] - a[2]
    n = math.hypot(dx, dz) or 1.0
    return (dx / n, dz / n)


def _corner(p, u, q, v):
    """Where the line through p along u meets the line through q along v (x, z), or None."""
    den = u[0] * v[1] - u[1] * v[0]
    if abs(den) < 1e-6:
        return None
    t = ((q[0] - p[0]) * v[1] - (q[2] - p[2]) * v[0]) / den
    if t <= 0:
        return None
    s = ((q[0] - p[0]) * u[1] - (q[2] - p[2]) * u[0]) / den
    if s <= 0:
        return None
    return (p[0] + u[0] * t, (p[1] + q[1]) / 2, p[2] + u[1] * t)


def _join(graph, arrive, leave):
    """A lane from the end of one lane to the start of another, curved through the corner."""
    cos = arrive.direction[0] * leave.direction[0] + arrive.direction[1] * leave.direction[1]
    corner = None if cos > STRAIGHT_ON else _corner(arrive.point, arrive.direction, leave.point,
                                                     (-leave.direction[0], -leave.direction[1]))
    if corner is None:
        graph.lanes.append([arrive.node, leave.node])
        return
    previous = arrive.node
    for k in range(1, TURN_STEPS):
        t = k / TURN_STEPS
        p = tuple((1 - t) ** 2 * a + 2 * (1 - t) * t * c + t * t * b
                  for a, c, b in zip(arrive.point, corner, leave.point))
        n = graph.node(p)
        graph.lanes.append([previous, n])
        previous = n
    graph.lanes.append([previous, leave.node])


def road_graph(objects, open_lanes=()):
    """The map's RoadGraph object, read off the road and junction pieces among `objects`, with
    `open_lanes` (lists of (x, y, z) points, driven in their order) over open ground."""
    junctions = _junctions(objects)
    graph = _Graph()
    at_junction = {j: [] for j in range(len(junctions))}
    loose = []
    for pi, (a, b, width) in enumerate(_road_pieces(objects)):
        cuts = []
        for ji, j in enumerate(junctions):
            span = _inside_interval(a, b, j)
            if span:
                room = TURN_ROOM / max(math.dist((a[0], a[2]), (b[0], b[2])), 1e-6)
                cuts.append((max(span[0] - room, 0.0), min(span[1] + room, 1.0), ji))
        cuts.sort()
        # The stretches between the junctions, each with the junction (or None) at either end.
        stretches = []
        t, owner = 0.0, None
        for t0, t1, ji in cuts:
            if t0 > t:
                stretches.append((t, t0, owner, ji))
            t, owner = max(t, t1), ji
        if t < 1.0:
            stretches.append((t, 1.0, owner, None))
        length = math.dist((a[0], a[2]), (b[0], b[2]))
        ux, uz = _flat_unit(a, b)
        right = (uz, 0.0, -ux)
        offset = width / 4
        for si, (t0, t1, start_j, end_j) in enumerate(stretches):
            if (t1 - t0) * length < SHORTEST_PIECE:
                continue
            p, q = _lerp(a, b, t0), _lerp(b, a, 1 - t1)
            piece = (pi, si)
            for sign, (s, e), (js, je) in ((1, (p, q), (start_j, end_j)), (-1, (q, p), (end_j, start_j))):
                s, e = _add(s, right, sign * offset), _add(e, right, sign * offset)
                first, last = graph.line([s, e])
                direction = (ux * sign, uz * sign)
                for point, node, j, arriving in ((s, first, js, False), (e, last, je, True)):
                    end = _End(point, direction, node, piece, arriving)
                    (at_junction[j] if j is not None else loose).append(end)
    for ends in at_junction.values():
        for arrive in (e for e in ends if e.arriving):
            for leave in (e for e in ends if not e.arriving and e.piece != arrive.piece):
                _join(graph, arrive, leave)
    # Road pieces meeting end to end, and the open lanes, join where their ends meet.
    for points in open_lanes:
        ids = graph.line(points)
        for point, node, other, arriving in ((points[0], ids[0], points[1], False),
                                             (points[-1], ids[-1], points[-2], True)):
            direction = _flat_unit(point, other) if not arriving else _flat_unit(other, point)
            loose.append(_End(tuple(point), direction, node, ("open", id(points)), arriving))
    for arrive in (e for e in loose if e.arriving):
        for leave in (e for e in loose if not e.arriving and e.piece != arrive.piece):
            close = math.dist(arrive.point, leave.point) <= JOIN_TOLERANCE
            cos = arrive.direction[0] * leave.direction[0] + arrive.direction[1] * leave.direction[1]
            if close and cos > SHARPEST_JOIN:
                graph.lanes.append([arrive.node, leave.node])
    return {"name": "RoadGraph", "components": [{"type": "RoadGraph", "nodes": graph.nodes, "lanes": graph.lanes}]}


# The village square (village.py) is paving, not road: its lanes are given. The way east keeps
# to the lane; the way west swings south of the well.
VILLAGE_SQUARE_LANES = [
    [(-16, 0.02, -2.5), (16, 0.02, -2.5)],
    [(16, 0.02, 2.5), (10, 0.02, 0.6), (-10, 0.02, 0.6), (-16, 0.02, 2.5)],
]
