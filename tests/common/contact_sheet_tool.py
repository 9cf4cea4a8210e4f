"""tools/contact-sheet, a script without a .py ending, loaded as a module so
that the tests of pictures use its PNG reader and layout."""
import importlib.machinery
import importlib.util


def load(path):
    loader = importlib.machinery.SourceFileLoader("contact_sheet", path)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("contact_sheet", loader))
    loader.exec_module(module)
    return module
