#pragma once
#include <QHash>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <optional>

// The program's own options, the ones "sabrel.dat" has no field for. They live in "sabrel.ini"
// beside it (an INI file through QSettings), so the settings file keeps its exact bytes and an
// older program can still read it. A value is read from the file once (a tell may ask for one, and
// a busy server sends thousands) and written at once.
class COptions {
public:
    // The kinds of event that may ask for the user's attention while the window is in the background.
    enum class ENotify { Tell, MatchRequest, OpponentMove, GameEnd };

    // path: the options file; the default is "sabrel.ini" in the working directory.
    explicit COptions(QString strPath = QStringLiteral("sabrel.ini"));

    // [Reconnect] Enabled: a lost connection comes back by itself (default off).
    bool ReconnectEnabled() const;
    void SetReconnectEnabled(bool bOn);

    // [Notify] Tell, MatchRequest, OpponentMove, GameEnd (default on).
    bool NotifyEnabled(ENotify kind) const;
    void SetNotifyEnabled(ENotify kind, bool bOn);

    // [Panel] Position: where the user last put the board control panel, in screen coordinates.
    std::optional<QPoint> PanelPosition() const;
    void SetPanelPosition(QPoint pt);

    // False when the last write could not reach the file (a read-only folder, a full disk).
    bool LastWriteOk() const { return m_bLastWriteOk; }
    const QString &Path() const { return m_strPath; }

private:
    QVariant Value(const QString &strKey, const QVariant &def) const;
    void SetValue(const QString &strKey, const QVariant &value);

    QString m_strPath;
    bool m_bLastWriteOk = true;
    mutable QHash<QString, QVariant> m_read; // values already read or written, by key
};
