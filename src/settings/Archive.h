#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

struct LOGFONTW;

// Reads the little-endian archive encoding of the settings file. Every read either succeeds or
// returns false at the end of the data, leaving the position where it was; a length field can
// never make it allocate more than the bytes that are actually left.
class CArchiveReader {
public:
    explicit CArchiveReader(QByteArrayView data) : m_data(data) {}

    bool ReadU8(quint8 &value);
    bool ReadU16(quint16 &value);
    bool ReadU32(quint32 &value);
    bool ReadI32(qint32 &value);
    bool ReadU64(quint64 &value);
    // The archive string, wide or narrow, in any of its length forms. Narrow text is code page 932.
    bool ReadString(QString &value);
    bool ReadLogFont(LOGFONTW &value);

    qsizetype Remaining() const { return m_data.size() - m_nPos; }

private:
    bool Take(qsizetype count, const char *&bytes);
    bool ReadLength(quint16 first, quint64 &length);

    QByteArrayView m_data;
    qsizetype m_nPos = 0;
};

// Builds the archive encoding in memory; strings are always written in the wide form.
class CArchiveWriter {
public:
    void WriteU8(quint8 value);
    void WriteU16(quint16 value);
    void WriteU32(quint32 value);
    void WriteI32(qint32 value);
    void WriteU64(quint64 value);
    void WriteString(const QString &value);
    void WriteLogFont(const LOGFONTW &value);

    const QByteArray &Data() const { return m_data; }

private:
    QByteArray m_data;
};
