#!/usr/bin/env python3
# Runs scripts/check-layers on small trees written to temporary folders and reads what it prints.
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-layers"
LAYERS = ["Engine", "Sdk", "Framework", "Game", "App"]

# Every layer including its own and lower ones; Physics includes Core, nothing includes back.
CLEAN = {
    "Engine/Core/GameObject.h": "#pragma once\n#include <vector>\n",
    "Engine/Core/GameObject.cpp": '#include "Engine/Core/GameObject.h"\n',
    "Engine/Physics/RigidBody.h": '#include "Engine/Core/GameObject.h"\n',
    "Sdk/Ads/Ads.h": '#include "Engine/Core/GameObject.h"\n',
    "Framework/Sound/GameSounds.h": '#include "Sdk/Ads/Ads.h"\n#include "Engine/Physics/RigidBody.h"\n',
    "Game/Flow/GameManager.h": '#include "Framework/Sound/GameSounds.h"\n#include "Game/Flow/Level.h"\n',
    "App/main.cpp": '#include "Game/Flow/GameManager.h"\n#include "Engine/Core/GameObject.h"\n',
}


def check(extra):
    """Runs the check on CLEAN plus extra ({path: text}); returns the exit code and printed lines."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in {**CLEAN, **extra}.items():
            path = Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        result = subprocess.run([sys.executable, str(SCRIPT), "--root", root], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


def summary(files, modules):
    return [f"layers: {files} files, no include runs up a layer, no cycle between {modules} Engine modules"]


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes_and_counts_files_and_modules(self):
        self.assertEqual(check({}), (0, summary(len(CLEAN), 2)))

    def test_includes_of_the_own_or_a_lower_layer_pass(self):
        extra = {f"{layer}/Lower/From{lower}.cpp": f'#include "{lower}/Any/Header.h"\n'
                 for index, layer in enumerate(LAYERS) for lower in LAYERS[: index + 1]}
        self.assertEqual(check(extra), (0, summary(len(CLEAN) + len(extra), 3)))

    def test_includes_and_files_that_are_not_checked_pass(self):
        # (file, text, whether the file is scanned)
        cases = [
            ("Engine/Core/Log.h", "#include <Game/Flow/GameManager.h>\n", True),
            ("Engine/Core/Note.h", '// #include "Game/Flow/GameManager.h"\n', True),
            ("Engine/Core/Local.cpp", '#include "GameManager.h"\n#include "Apps/Other.h"\n', True),
            ("Engine/Version.h", '#include "Engine/Core/GameObject.h"\n', True),
            ("Engine/Core/Build.h", '#include "Engine/Version.h"\n', True),
            ("Engine/Physics/Contact.hpp", '#include "Engine/Physics/RigidBody.h"\n', True),
            ("Engine/Tween/Tween.h", '#include "Engine/Physics/RigidBody.h"\n#include "Engine/Core/Log.h"\n', True),
            ("Engine/build-asan/Generated.h", '#include "App/main.cpp"\n', False),
            ("Engine/Core/notes.txt", '#include "App/main.cpp"\n', False),
            ("tests/Core/WorldTest.cpp", '#include "App/main.cpp"\n', False),
            ("bench/WorldBench.cpp", '#include "App/main.cpp"\n', False),
        ]
        for name, text, scanned in cases:
            with self.subTest(name):
                files = len(CLEAN) + scanned
                modules = 3 if name.startswith("Engine/Tween") else 2
                self.assertEqual(check({name: text}), (0, summary(files, modules)))

    def test_include_of_a_higher_layer_fails_naming_file_and_line(self):
        text = '#include <string>\n\n  #include "Game/Flow/GameManager.h"\n'
        code, lines = check({"Framework/Sound/GameSounds.cpp": text})
        self.assertEqual(code, 1)
        self.assertEqual(lines, ["Framework/Sound/GameSounds.cpp:3: includes Game/Flow/GameManager.h, a header of a "
                                 "higher layer (Framework may include Engine, Sdk, Framework)"])

    def test_every_include_of_a_higher_layer_is_reported(self):
        extra, expected = {}, set()
        for index, layer in enumerate(LAYERS):
            for higher in LAYERS[index + 1:]:
                name, target = f"{layer}/Up/To{higher}.h", f"{higher}/Any/Header.h"
                extra[name] = f'#pragma once\n#include "{target}"\n'
                expected.add(f"{name}:2: includes {target}, a header of a higher layer "
                             f"({layer} may include {', '.join(LAYERS[: index + 1])})")
        code, lines = check(extra)
        self.assertEqual(code, 1)
        self.assertEqual(set(lines), expected)
        self.assertEqual(len(lines), 10)

    def test_cycle_between_engine_modules_fails_naming_a_line_per_edge(self):
        # (extra files, expected output); CLEAN already has Engine/Physics/RigidBody.h:1 including Core.
        back_to_physics = '#include "Engine/Core/GameObject.h"\n#include "Engine/Physics/RigidBody.h"\n'
        cases = [
            ({"Engine/Core/World.cpp": back_to_physics},
             ["cycle between Engine modules: Core -> Physics -> Core",
              '    Engine/Core/World.cpp:2: #include "Engine/Physics/RigidBody.h"',
              '    Engine/Physics/RigidBody.h:1: #include "Engine/Core/GameObject.h"']),
            ({"Engine/Core/World.h": '#include "Engine/Tween/Tween.h"\n',
              "Engine/Tween/Tween.h": '#include "Engine/Physics/RigidBody.h"\n'},
             ["cycle between Engine modules: Core -> Tween -> Physics -> Core",
              '    Engine/Core/World.h:1: #include "Engine/Tween/Tween.h"',
              '    Engine/Tween/Tween.h:1: #include "Engine/Physics/RigidBody.h"',
              '    Engine/Physics/RigidBody.h:1: #include "Engine/Core/GameObject.h"']),
            ({"Engine/Core/World.cpp": back_to_physics + '#include "Engine/Tween/Tween.h"\n',
              "Engine/Tween/Tween.cpp": '#include "Engine/Core/World.h"\n',
              "Engine/Audio/Device.h": '#include "Engine/Scene/Scene.h"\n',
              "Engine/Scene/Scene.h": '#include "Engine/Audio/Device.h"\n'},
             ["cycle between Engine modules: Audio -> Scene -> Audio",
              '    Engine/Audio/Device.h:1: #include "Engine/Scene/Scene.h"',
              '    Engine/Scene/Scene.h:1: #include "Engine/Audio/Device.h"',
              "cycle between Engine modules: Core -> Physics -> Core",
              '    Engine/Core/World.cpp:2: #include "Engine/Physics/RigidBody.h"',
              '    Engine/Physics/RigidBody.h:1: #include "Engine/Core/GameObject.h"',
              "cycle between Engine modules: Core -> Tween -> Core",
              '    Engine/Core/World.cpp:3: #include "Engine/Tween/Tween.h"',
              '    Engine/Tween/Tween.cpp:1: #include "Engine/Core/World.h"']),
        ]
        for extra, expected in cases:
            with self.subTest(expected[0]):
                self.assertEqual(check(extra), (1, expected))


if __name__ == "__main__":
    unittest.main()
