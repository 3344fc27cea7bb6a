"""The generator of the gameplay maps and car templates (see make_maps.py)."""
