#include "app/SoundPlayer.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

CWaveSoundPlayer::CWaveSoundPlayer() = default;

CWaveSoundPlayer::~CWaveSoundPlayer() {
    for (const CDevice &device : std::as_const(m_devices))
        delete device.pEffect;
}

bool CWaveSoundPlayer::HasAudioOutput() {
    static const bool bHas = [] {
        // Without a sound server the audio backend writes its own connection failure to the console;
        // the one line below says what it means instead.
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        const bool bFound = !QMediaDevices::audioOutputs().isEmpty();
        qInstallMessageHandler(previous);
        if (!bFound)
            qWarning("音声の出力先が見つからないため、音は鳴りません。");
        return bFound;
    }();
    return bHas;
}

bool CWaveSoundPlayer::IsWaveFile(const QString &strFile) {
    QFile file(strFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

int CWaveSoundPlayer::Open(const QString &strFile) {
    // The effect loads in the background and reports failure only later; a file that cannot be a
    // wave file is turned down here, so a sound is either available from the start or never.
    if (!IsWaveFile(strFile))
        return 0;
    const int device = m_nNextDevice++;
    m_devices.insert(device, CDevice{QFileInfo(strFile).absoluteFilePath()});
    return device;
}

void CWaveSoundPlayer::Play(int nDevice) {
    const auto it = m_devices.find(nDevice);
    if (it == m_devices.end() || !HasAudioOutput())
        return;
    if (!it->pEffect) {
        it->pEffect = new QSoundEffect;
        it->pEffect->setSource(QUrl::fromLocalFile(it->strPath));
    }
    it->pEffect->stop();
    it->pEffect->play();
}

void CWaveSoundPlayer::Close(int nDevice) {
    delete m_devices.take(nDevice).pEffect;
}
