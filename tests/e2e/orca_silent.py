"""Runs the Orca screen reader with a silent speech server, for tests without a sound device.

    orca_silent.py DEBUG_LOG PREFS_DIR

Orca writes what it would say to its debug log as lines "SPEECH OUTPUT: '...'"; the log is
opened line-buffered, so that a test can wait for each line as it comes. The speech server
says nothing and needs no speech-dispatcher: it takes the place of Orca's speech-dispatcher
factory before Orca loads it. PREFS_DIR is the settings folder Orca reads and writes, a
scratch one, so that nothing of the user's own settings applies.
"""
import os
import sys
import types

ORCA_DIR = "/usr/lib/python3/dist-packages"
if ORCA_DIR not in sys.path:
    sys.path.insert(1, ORCA_DIR)

from orca import debug  # noqa: E402
from orca import speechserver  # noqa: E402


class SilentServer(speechserver.SpeechServer):
    """Accepts every utterance and says nothing; Orca has logged it already."""

    _instance = None

    @staticmethod
    def getFactoryName():
        return "Silent"

    @staticmethod
    def getSpeechServers():
        return [SilentServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SilentServer._instance is None:
            SilentServer._instance = SilentServer()
        return SilentServer._instance

    @staticmethod
    def shutdownActiveServers():
        pass

    def getInfo(self):
        return ["Silent", "silent"]

    def getVoiceFamilies(self):
        return []

    def speakCharacter(self, character, acss=None):
        pass

    def speakKeyEvent(self, event, acss=None):
        pass

    def speak(self, text=None, acss=None, interrupt=True):
        pass

    def sayAll(self, utteranceIterator, progressCallback):
        # Said at once, so that a reading of the whole window ends.
        for context, _acss in utteranceIterator:
            debug.println(debug.LEVEL_INFO, "SPEECH OUTPUT: '%s'" % context.utterance, True)


def main():
    log_path, prefs_dir = sys.argv[1], sys.argv[2]
    factory = types.ModuleType("orca.speechdispatcherfactory")
    factory.SpeechServer = SilentServer
    sys.modules["orca.speechdispatcherfactory"] = factory

    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log_path, "w", buffering=1)

    from orca import orca

    manager = orca.getSettingsManager()
    # Speech on, through the silent server; everything else as a first start has it.
    manager.activate(prefs_dir, {"enableSpeech": True})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    os.environ.setdefault("GTK_USE_PORTAL", "0")
    sys.exit(main())
