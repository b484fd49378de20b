#include "app/SoundPlayer.h"

#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

CWaveSoundPlayer::CWaveSoundPlayer() = default;

CWaveSoundPlayer::~CWaveSoundPlayer() {
    qDeleteAll(m_devices);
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
    auto *effect = new QSoundEffect;
    effect->setSource(QUrl::fromLocalFile(QFileInfo(strFile).absoluteFilePath()));
    const int device = m_nNextDevice++;
    m_devices.insert(device, effect);
    return device;
}

void CWaveSoundPlayer::Play(int nDevice) {
    QSoundEffect *effect = m_devices.value(nDevice);
    if (!effect)
        return;
    effect->stop();
    effect->play();
}

void CWaveSoundPlayer::Close(int nDevice) {
    delete m_devices.take(nDevice);
}
