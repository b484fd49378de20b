#pragma once
#include "settings/LogFont.h"
#include "settings/SettingsFile.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

// Builds settings-file bytes by hand, independently of the writer under test.
class CFileBytes {
public:
    CFileBytes &Raw(const QByteArray &bytes) {
        m_data += bytes;
        return *this;
    }
    CFileBytes &Hex(const char *hex) { return Raw(QByteArray::fromHex(hex)); }
    CFileBytes &U32(quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
        return *this;
    }
    CFileBytes &I32(qint32 v) { return U32(quint32(v)); }
    // Short wide form only (fewer than 255 units).
    CFileBytes &Wide(const QString &s) {
        m_data += QByteArray::fromHex("fffeff");
        m_data.append(char(s.size()));
        for (QChar c : s) {
            m_data.append(char(c.unicode() & 0xFF));
            m_data.append(char(c.unicode() >> 8));
        }
        return *this;
    }
    // Short narrow form: the length byte, then the bytes as they are.
    CFileBytes &Narrow(const QByteArray &bytes) {
        m_data.append(char(bytes.size()));
        m_data += bytes;
        return *this;
    }
    CFileBytes &Font(const LOGFONTW &lf) { return Raw(LogFontToBytes(lf)); }
    QByteArray Bytes() const { return m_data; }

private:
    QByteArray m_data;
};

// A font whose every field tells it apart from the default and from the other four.
inline LOGFONTW DistinctFont(qint32 height, const QString &face) {
    LOGFONTW lf;
    lf.lfHeight = height;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = 128;
    lf.lfPitchAndFamily = 0x31;
    SetLogFontFaceName(lf, face);
    lf.lfFaceName[30] = u'x'; // a stale unit after the terminator must survive a round trip
    return lf;
}

// Field offsets in the files built by DistinctFile (server name "go.example.jp", login "kiyo").
struct CDistinctFile {
    static constexpr int kVersionEnd = 4;
    static constexpr int kLoginEnd = kVersionEnd + 4 + 2 * 4;
    static constexpr int kPasswordEnd = kLoginEnd + 4;
    static constexpr int kServerEnd = kPasswordEnd + 4 + 2 * 13;
    static constexpr int kPortEnd = kServerEnd + 4;
    static constexpr int kBoardAreaEnd = kPortEnd + 8;
    static constexpr int kFirstFontEnd = kBoardAreaEnd + 92;
    static constexpr int kFontsEnd = kBoardAreaEnd + 5 * 92;
    static constexpr int kField21End = kFontsEnd + 9 * 4;
    static constexpr int kField22End = kField21End + 4;
};

// Every field different from its default and from its neighbours, so that a field read into the
// wrong member shows.
inline CFileBytes DistinctFile(quint32 version, qint32 field21 = 1, qint32 field22 = 1,
                               const QString &password = QString()) {
    CFileBytes f;
    f.U32(version)
        .Wide(ScrambleString(QStringLiteral("kiyo")))
        .Wide(ScrambleString(password))
        .Wide(QStringLiteral("go.example.jp"))
        .I32(6969) // port
        .I32(0)    // always show who
        .I32(1)    // board area
        .Font(DistinctFont(-21, QStringLiteral("Who")))
        .Font(DistinctFont(-22, QStringLiteral("Games")))
        .Font(DistinctFont(-23, QStringLiteral("Text")))
        .Font(DistinctFont(-24, QStringLiteral("Board")))
        .Font(DistinctFont(-25, QStringLiteral("Buttons")))
        .I32(45) // main time
        .I32(7)  // byo-yomi
        .I32(3)  // consider
        .I32(0)  // client clock
        .I32(1)  // two-click
        .I32(1)  // sound on move
        .I32(0)  // sound on message
        .I32(1)  // sound on time warning
        .I32(field21);
    if (version == 2)
        f.I32(field22);
    return f;
}
