// Telling the operator what is wrong with db.mdb instead of only that something is.
#include "DatabaseFileState.h"

#include "DatabaseTarget.h"
#include "Exception.h"
#include "TConnection.h"

#include <QFileInfo>

namespace {

QString FirstLine(const QString& text)
{
    return text.section(u'\n', 0, 0).trimmed();
}

} // namespace

QString DatabaseFailureCause(const TConnection& connection, const std::exception& error)
{
    const QString path = connection.DatabasePath();
    if (!path.isEmpty() && !IsServerDatabase(path)) {
        const QFileInfo file(path);
        if (file.isDir())
            return QStringLiteral("“%1”是一个文件夹，不是数据库文件").arg(path);
        if (!file.exists())
            return QStringLiteral("找不到数据库文件“%1”").arg(path);
        if (file.size() == 0)
            return QStringLiteral("数据库文件“%1”是空的，里面没有任何表").arg(path);
    }
    return FirstLine(ExceptionMessage(error));
}

bool DatabaseIsReadOnly(const TConnection& connection)
{
    if (!connection.Connected())
        return false;
    if (IsServerDatabase(connection.DatabasePath()))
        return connection.Engine().ReadOnly();
    // Whether this process may write, as the system decides it for this account (the file's mode
    // bits alone do not: the administrator writes a file whose mode says read-only). A change is
    // also written through a journal beside the file, which the folder must allow.
    const QFileInfo file(connection.DatabasePath());
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable())
        return true;
    // The engine opens a file it cannot write read-only without saying so.
    return connection.Engine().ReadOnly();
}
