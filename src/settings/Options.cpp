/*
 * Keeps named options in an INI file behind an in-memory cache. Typed getters pass a key and a
 * default to one shared reader, and setters go through one shared writer that updates both file
 * and cache. Once a key has been looked up, later outside edits to the file go unseen by this
 * object.
 */
#include "settings/Options.h"

#include <QSettings>

namespace {

QString NotifyKey(COptions::ENotify kind) {
    switch (kind) {
    case COptions::ENotify::Tell:
        return QStringLiteral("Notify/Tell");
    case COptions::ENotify::MatchRequest:
        return QStringLiteral("Notify/MatchRequest");
    case COptions::ENotify::OpponentMove:
        return QStringLiteral("Notify/OpponentMove");
    case COptions::ENotify::GameEnd:
        return QStringLiteral("Notify/GameEnd");
    }
    return QString();
}

} // namespace

COptions::COptions(QString strPath) : m_strPath(std::move(strPath)) {}

QVariant COptions::Value(const QString &strKey, const QVariant &def) const {
    auto it = m_read.constFind(strKey);
    if (it == m_read.cend()) {
        const QSettings ini(m_strPath, QSettings::IniFormat);
        // A key the file lacks is cached as an invalid value, so the miss is not looked up again
        // and each caller's own default still applies.
        it = m_read.insert(strKey, ini.value(strKey));
    }
    return it->isValid() ? *it : def;
}

void COptions::SetValue(const QString &strKey, const QVariant &value) {
    QSettings ini(m_strPath, QSettings::IniFormat);
    ini.setValue(strKey, value);
    // Forces the write now, so that the status read below covers it.
    ini.sync();
    // Cached even when the write failed, so the choice still holds for this run.
    m_read.insert(strKey, value);
    m_bLastWriteOk = ini.status() == QSettings::NoError;
}

bool COptions::ReconnectEnabled() const {
    return Value(QStringLiteral("Reconnect/Enabled"), false).toBool();
}

void COptions::SetReconnectEnabled(bool bOn) {
    SetValue(QStringLiteral("Reconnect/Enabled"), bOn);
}

bool COptions::NotifyEnabled(ENotify kind) const {
    return Value(NotifyKey(kind), true).toBool();
}

void COptions::SetNotifyEnabled(ENotify kind, bool bOn) {
    SetValue(NotifyKey(kind), bOn);
}

std::optional<QPoint> COptions::PanelPosition() const {
    const QVariant v = Value(QStringLiteral("Panel/Position"), QVariant());
    // An entry that is present but is not a point is treated like a missing one.
    if (!v.isValid() || !v.canConvert<QPoint>())
        return std::nullopt;
    return v.toPoint();
}

void COptions::SetPanelPosition(QPoint pt) {
    SetValue(QStringLiteral("Panel/Position"), pt);
}
