// The three event sounds: opened once with the view, played only when switched on and opened.
#include "app/SabrelView.h"

#include <QDir>

#include "app/SoundPlayer.h"
#include "settings/SabrelDoc.h"

namespace {
// Leaves id and flag agreeing: an id above 0 goes with flag 1, and anything else becomes id 0 with
// flag 0. The other functions here can then test the flag alone.
void OpenOne(ISoundPlayer &player, const QString &strFile, int &nDevice, int &bOpen) {
    // Relative names are resolved against the working directory of the start.
    nDevice = player.Open(QDir::current().absoluteFilePath(strFile));
    bOpen = nDevice > 0 ? 1 : 0;
    if (!bOpen)
        nDevice = 0;
}

// A sound whose file was turned down has flag 0, so its id 0 does not reach the player.
void CloseOne(ISoundPlayer &player, int nDevice, int bOpen) {
    if (bOpen == 1)
        player.Close(nDevice);
}
} // namespace

// A player handed to the constructor is kept; the wave player is made only when there is none.
void CSabrelView::OpenSoundDevices() {
    if (!m_pSoundPlayer)
        m_pSoundPlayer = std::make_unique<CWaveSoundPlayer>();
    OpenOne(*m_pSoundPlayer, QStringLiteral("soundmove.wav"), m_nMoveSoundDevice, m_bMoveSoundOpen);
    OpenOne(*m_pSoundPlayer, QStringLiteral("soundreceive.wav"), m_nReceiveSoundDevice, m_bReceiveSoundOpen);
    OpenOne(*m_pSoundPlayer, QStringLiteral("soundalarm.wav"), m_nAlarmSoundDevice, m_bAlarmSoundOpen);
}

void CSabrelView::CloseSoundDevices() {
    if (!m_pSoundPlayer)
        return;
    CloseOne(*m_pSoundPlayer, m_nMoveSoundDevice, m_bMoveSoundOpen);
    CloseOne(*m_pSoundPlayer, m_nAlarmSoundDevice, m_bAlarmSoundOpen);
    CloseOne(*m_pSoundPlayer, m_nReceiveSoundDevice, m_bReceiveSoundOpen);
    // The ids keep their old values, so it is the cleared flags that stop a second close or a
    // later play of a closed device.
    m_bMoveSoundOpen = m_bAlarmSoundOpen = m_bReceiveSoundOpen = 0;
}

void CSabrelView::PlayEventSound(ESound which) {
    const CSabrelDoc *doc = GetDocument();
    if (!doc || !m_pSoundPlayer)
        return;
    // These zeros keep a value without a case silent, since the test below needs both flags to be
    // exactly 1.
    int bSetting = 0;
    int bOpen = 0;
    int nDevice = 0;
    switch (which) {
    case ESound::Move:
        bSetting = doc->m_bSoundOnMove;
        bOpen = m_bMoveSoundOpen;
        nDevice = m_nMoveSoundDevice;
        break;
    case ESound::Receive:
        bSetting = doc->m_bSoundOnMessage;
        bOpen = m_bReceiveSoundOpen;
        nDevice = m_nReceiveSoundDevice;
        break;
    case ESound::Alarm:
        bSetting = doc->m_bSoundOnTimeWarning;
        bOpen = m_bAlarmSoundOpen;
        nDevice = m_nAlarmSoundDevice;
        break;
    }
    if (bSetting != 1 || bOpen != 1)
        return;
    m_pSoundPlayer->Play(nDevice);
}
