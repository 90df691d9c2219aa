"""A save to start a run of signalled wins from: they earn no stars, so every chapter's gate is
opened beforehand, or the run would stop at the second chapter."""
import json


def write_open_save(path):
    with open(path, "w") as f:
        json.dump({"stars_data": json.dumps({"levels": [], "opened": 1000000})}, f)
