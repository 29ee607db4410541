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
    return [f"layers: {files} files, no include runs up a layer, no cycle between {modules} Engine modules, "
            "the folders of Sdk, Framework and Game in order"]


GAME_FOLDERS = "Util < Data < Events < Combat < Conveyor < UI < Flow"
SDK_ORDER = "Sdk's folders, lowest first: Core < Ads, Analytics, Attribution, Device, Review < Runtime"
GAME_ORDER = f"Game's folders, lowest first: {GAME_FOLDERS}"
FRAMEWORK_ORDER = ("Framework's folders, lowest first: Util, Input, Keys, Save < Consent, Device, Sound < Analytics < "
                   "Diagnostics, Timing, Resolution, AbTests, UI < Ads, Review < Debug < Overlay < System")


def folder(layer, name):
    """A folder of the layer for files that test the layers alone: one in its order if it has one."""
    return {"Sdk": "Core", "Framework": "Util", "Game": "Util"}.get(layer, name)


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes_and_counts_files_and_modules(self):
        self.assertEqual(check({}), (0, summary(len(CLEAN), 2)))

    def test_includes_of_the_own_or_a_lower_layer_pass(self):
        extra = {f"{layer}/{folder(layer, 'Lower')}/From{lower}.cpp": f'#include "{lower}/Any/Header.h"\n'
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
                name, target = f"{layer}/{folder(layer, 'Up')}/To{higher}.h", f"{higher}/Any/Header.h"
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

    def test_folders_of_an_ordered_layer_include_only_lower_ranks(self):
        # (extra files, expected problems); an empty list means the tree passes.
        cases = [
            ({"Game/Util/Routines.h": '#include "Game/Util/Ease.h"\n',
              "Game/Combat/Enemy.cpp": '#include "Game/Util/StateMachine.h"\n#include "Game/Data/EnemyData.h"\n',
              "Sdk/Runtime/SdkRuntime.h": '#include "Sdk/Ads/Mediation.h"\n#include "Sdk/Core/MainThread.h"\n',
              "Sdk/Ads/Mediation.h": '#include "Sdk/Core/CallRecord.h"\n'},
             []),
            ({"Game/Util/Routines.cpp": '#include "Game/Util/Ease.h"\n#include "Game/Flow/CachedWait.h"\n'},
             ["Game/Util/Routines.cpp:2: includes Game/Flow/CachedWait.h: Game/Util may not include Game/Flow, "
              f"a folder above it ({GAME_ORDER})"]),
            ({"Sdk/Core/Clock.h": '#pragma once\n#include "Sdk/Runtime/SdkRuntime.h"\n'},
             ["Sdk/Core/Clock.h:2: includes Sdk/Runtime/SdkRuntime.h: Sdk/Core may not include Sdk/Runtime, "
              f"a folder above it ({SDK_ORDER})"]),
            ({"Sdk/Ads/Mediation.cpp": '#include "Sdk/Review/ReviewSdk.h"\n'},
             ["Sdk/Ads/Mediation.cpp:1: includes Sdk/Review/ReviewSdk.h: Sdk/Ads may not include Sdk/Review, "
              f"a folder beside it, of the same rank ({SDK_ORDER})"]),
            # A ring between two folders is told by its edge that runs up.
            ({"Game/Combat/Cannon.cpp": '#include "Game/Flow/GameManager.h"\n',
              "Game/Flow/GameScene.cpp": '#include "Game/Combat/Cannon.h"\n'},
             ["Game/Combat/Cannon.cpp:1: includes Game/Flow/GameManager.h: Game/Combat may not include Game/Flow, "
              f"a folder above it ({GAME_ORDER})"]),
            # A folder the order does not list is told once, by its first file.
            ({"Game/Extra/B.h": '#include "Game/Flow/GameManager.h"\n', "Game/Extra/A.h": "#pragma once\n"},
             [f"Game/Extra/A.h: Game/Extra is not in Game's folder order ({GAME_FOLDERS}); "
              "give it a rank in FOLDER_ORDERS in scripts/check-layers"]),
            # The framework's ring of old: the ad helper reaching up for the system service.
            ({"Framework/System/SystemService.h": '#include "Framework/Ads/AdService.h"\n',
              "Framework/Ads/AdHelper.cpp": '#include "Framework/System/SystemService.h"\n'},
             ["Framework/Ads/AdHelper.cpp:1: includes Framework/System/SystemService.h: Framework/Ads may not include "
              f"Framework/System, a folder above it ({FRAMEWORK_ORDER})"]),
        ]
        for extra, expected in cases:
            with self.subTest(sorted(extra)[0]):
                if expected:
                    self.assertEqual(check(extra), (1, expected))
                else:
                    self.assertEqual(check(extra), (0, summary(len(CLEAN) + len(extra), 2)))


if __name__ == "__main__":
    unittest.main()
