/*
 * Turns settings values into little-endian bytes and back. Reads go through Take, which checks the
 * bounds and moves the position forward, so values must be read in the order they were written. A
 * string carries its length in a form that grows with it; ReadString walks these forms and undoes
 * a partly read header on failure, while the writer emits just the wide form.
 */
#include "settings/Archive.h"

#include "settings/LogFont.h"
#include "text/Cp932.h"

#include <QtEndian>

// Hands out a pointer into the reader's data without copying, so it is valid just as long as that
// buffer. On failure neither the position nor the pointer changes.
bool CArchiveReader::Take(qsizetype count, const char *&bytes) {
    if (count < 0 || count > Remaining())
        return false;
    bytes = m_data.data() + m_nPos;
    m_nPos += count;
    return true;
}

bool CArchiveReader::ReadU8(quint8 &value) {
    const char *p;
    if (!Take(1, p))
        return false;
    value = quint8(*p);
    return true;
}

bool CArchiveReader::ReadU16(quint16 &value) {
    const char *p;
    if (!Take(2, p))
        return false;
    value = qFromLittleEndian<quint16>(p);
    return true;
}

bool CArchiveReader::ReadU32(quint32 &value) {
    const char *p;
    if (!Take(4, p))
        return false;
    value = qFromLittleEndian<quint32>(p);
    return true;
}

bool CArchiveReader::ReadI32(qint32 &value) {
    const char *p;
    if (!Take(4, p))
        return false;
    value = qFromLittleEndian<qint32>(p);
    return true;
}

bool CArchiveReader::ReadU64(quint64 &value) {
    const char *p;
    if (!Take(8, p))
        return false;
    value = qFromLittleEndian<quint64>(p);
    return true;
}

// The long length forms after the 16-bit word: FFFF announces 32 bits, FFFFFFFF announces 64.
bool CArchiveReader::ReadLength(quint16 first, quint64 &length) {
    // A length of 300 ends here; 70000 comes as FFFF followed by 32 bits.
    if (first < 0xFFFF) {
        length = first;
        return true;
    }
    quint32 d;
    if (!ReadU32(d))
        return false;
    if (d < 0xFFFFFFFFu) {
        length = d;
        return true;
    }
    return ReadU64(length);
}

bool CArchiveReader::ReadString(QString &value) {
    const qsizetype start = m_nPos;
    // A header can take several reads, so a failure goes back to its first byte.
    auto fail = [&] {
        m_nPos = start;
        return false;
    };
    bool wide = false;
    quint64 length = 0;
    quint8 b;
    if (!ReadU8(b))
        return fail();
    if (b < 0xFF) {
        length = b;
    } else {
        quint16 w;
        if (!ReadU16(w))
            return fail();
        // FFFE in place of a length marks UTF-16 text; the real length then starts again with a
        // single byte.
        if (w == 0xFFFE) {
            wide = true;
            if (!ReadU8(b))
                return fail();
            if (b < 0xFF) {
                length = b;
            } else {
                if (!ReadU16(w) || !ReadLength(w, length))
                    return fail();
            }
        } else if (!ReadLength(w, length)) {
            return fail();
        }
    }
    // Compare against what is left before multiplying, so a huge length cannot overflow.
    const quint64 left = quint64(Remaining());
    // A wide character takes two bytes: with 5 left, left / 2 is 2 and a length of 3 is refused.
    if (wide ? length > left / 2 : length > left)
        return fail();
    const char *p;
    if (wide) {
        // The result can be ignored because the length was just checked.
        Take(qsizetype(length) * 2, p);
        QString text(qsizetype(length), Qt::Uninitialized);
        for (qsizetype i = 0; i < qsizetype(length); ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(p + 2 * i));
        value = text;
    } else {
        Take(qsizetype(length), p);
        // Here the length counts bytes, not characters.
        value = Cp932ToUtf16(p, qsizetype(length));
    }
    return true;
}

bool CArchiveReader::ReadLogFont(LOGFONTW &value) {
    const char *p;
    if (!Take(kLogFontSize, p))
        return false;
    value = LogFontFromBytes(p);
    return true;
}

void CArchiveWriter::WriteU8(quint8 value) {
    m_data.append(char(value));
}

void CArchiveWriter::WriteU16(quint16 value) {
    char b[2];
    qToLittleEndian(value, b);
    m_data.append(b, 2);
}

void CArchiveWriter::WriteU32(quint32 value) {
    char b[4];
    qToLittleEndian(value, b);
    m_data.append(b, 4);
}

void CArchiveWriter::WriteI32(qint32 value) {
    WriteU32(quint32(value));
}

void CArchiveWriter::WriteU64(quint64 value) {
    char b[8];
    qToLittleEndian(value, b);
    m_data.append(b, 8);
}

// "AB" becomes FF FE FF 02 41 00 42 00: the wide mark, the length, then the code units.
void CArchiveWriter::WriteString(const QString &value) {
    WriteU8(0xFF);
    WriteU16(0xFFFE);
    const quint64 n = quint64(value.size());
    if (n < 0xFF) {
        WriteU8(quint8(n));
    } else {
        WriteU8(0xFF);
        // Stopping below FFFE keeps a 16-bit length distinct from the wide mark. 254 units fit the
        // single byte, 255 already need this form.
        if (n < 0xFFFE) {
            WriteU16(quint16(n));
        } else {
            WriteU16(0xFFFF);
            if (n < 0xFFFFFFFFu) {
                WriteU32(quint32(n));
            } else {
                WriteU32(0xFFFFFFFFu);
                WriteU64(n);
            }
        }
    }
    for (QChar c : value)
        WriteU16(c.unicode());
}

void CArchiveWriter::WriteLogFont(const LOGFONTW &value) {
    m_data.append(LogFontToBytes(value));
}
