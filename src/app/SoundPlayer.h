#pragma once
#include <QHash>
#include <QString>

class QSoundEffect;

// Plays short wave files. A device is opened once per file and replayed from its start on each
// play; playing never waits for the end of the sound.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    // A device id above 0, or 0 when the file is missing or cannot be played.
    virtual int Open(const QString &strFile) = 0;
    // Stops a playback of the same device still running, then starts from the beginning.
    virtual void Play(int nDevice) = 0;
    virtual void Close(int nDevice) = 0;
};

// The wave player of the desktop's audio service. The audio service is first touched when a sound
// is first wanted, so a run with the sounds off never starts it, and one without an audio output
// says so once, then.
class CWaveSoundPlayer : public ISoundPlayer {
public:
    CWaveSoundPlayer();
    ~CWaveSoundPlayer() override;

    int Open(const QString &strFile) override;
    void Play(int nDevice) override;
    void Close(int nDevice) override;

    // True when the file exists, can be read and starts with a RIFF/WAVE header.
    static bool IsWaveFile(const QString &strFile);
    // Whether the desktop has an audio output; asked once per run.
    static bool HasAudioOutput();
    // True between the Open that gave the device and its Close.
    bool IsOpen(int nDevice) const { return m_devices.contains(nDevice); }

private:
    struct CDevice {
        QString strPath;
        QSoundEffect *pEffect = nullptr; // made on the first play
    };
    QHash<int, CDevice> m_devices;
    int m_nNextDevice = 1;
};
