// How long database work reports how far it got and learns that the operator called it off.
#pragma once

#include "EDatabaseError.h"

#include <QtGlobal>
#include <functional>

// Called now and then with the work done so far and the whole of it (in rows, pages or bytes);
// answers false to call the work off. Called on the thread that does the work.
using WorkProgress = std::function<bool(qint64 done, qint64 total)>;

// Raised by work that was called off; whatever it was writing is gone again.
class EWorkCancelled : public EDatabaseError {
public:
    EWorkCancelled() : EDatabaseError(QStringLiteral("已取消")) {}
};

// Reports to progress, when there is one, and raises EWorkCancelled when it answers false.
inline void ReportProgress(const WorkProgress& progress, qint64 done, qint64 total)
{
    if (progress && !progress(done, total))
        throw EWorkCancelled();
}
