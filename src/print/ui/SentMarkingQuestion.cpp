/*
 * Offers, after a print job from a log, to write a copy of that log with the printed QSOs marked
 * as sent. The printed pages become a card range, the cards become log spans, and the question is
 * asked only when there is at least one span. A No, an empty save name or a failed write each
 * return false.
 */
#include "SentMarkingQuestion.h"

#include "config/TranslateText.h"
#include "print/PrintedCards.h"
#include "utils/Messages.h"
#include "utils/ui/DialogService.h"

#include <QDateTime>

namespace vq {

bool AskToMarkSent(QWidget* parent, const SentMarkingInput& input, PageRange printed)
{
    const CardRange cards = CardsOnPages(*input.document, printed);
    const std::vector<LogSpan> qsos = input.cardQsos->spansOfCards(cards.first, cards.last);
    if (qsos.empty())
        return false;
    const QString question =
        TranslateText(QStringLiteral("Mark the %1 printed QSOs as sent?")).arg(qsos.size());
    if (MSG(question, kCaptionWarning, kMbYesNo) != kIdYes)
        return false;
    const QString target = dialogs().saveFileName(
        parent, QStringLiteral("Save"), sentLogName(input.logFile),
        QStringLiteral("ADIF file (*.adi *.adif);;All files (*)"), QStringLiteral("adi"));
    if (target.isEmpty())
        return false;
    // The sent date is today's UTC date; `input.via` is the value used for QSOs that have no
    // QSL_SENT_VIA of their own.
    const SentMark mark{QDateTime::currentDateTimeUtc().date(), input.via};
    QString reason;
    if (!writeSentLog(target, input.logFile, input.log, qsos, mark, &reason)) {
        MSG(TranslateText(QStringLiteral("Cannot write file \"%1\".")).arg(target) +
                QStringLiteral("\r\n") + reason,
            kCaptionError, kMbIconError);
        return false;
    }
    return true;
}

} // namespace vq
