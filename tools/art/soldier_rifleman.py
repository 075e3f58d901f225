import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from soldier import build  # noqa: E402

build("rifleman")
