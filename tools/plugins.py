"""Runs the per-scene modules of a generator: every tools/<folder>/<name>.py,
in name order, each defining make(host), where host is the generator module
whose helpers it draws or builds with."""
import importlib.util
import os


def run(folder, host):
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), folder)
    if not os.path.isdir(here):
        return
    for fname in sorted(os.listdir(here)):
        if not fname.endswith(".py") or fname.startswith("_"):
            continue
        spec = importlib.util.spec_from_file_location(folder + "_" + fname[:-3], os.path.join(here, fname))
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        mod.make(host)
