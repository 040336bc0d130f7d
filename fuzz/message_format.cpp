// Messages built with arguments from outside (names, codes and counts from the server or typed by
// visitors) in every language: the catalogues' texts with arguments, the plural rules, and the
// kit's formatters of money, dates and names. The first byte names the language; the input is
// split at NUL bytes into texts, and its first 32 bytes also give four counts.

#include "FuzzSupport.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/format/MoneyFormat.h"
#include "kit/format/NameNormalization.h"
#include "kit/format/SearchMatch.h"
#include "l10n/CatalogueLookup.h"
#include "l10n/LanguageCodes.h"
#include "l10n/PluralRules.h"

#include <QLocale>

#include <cstring>

namespace {

// The arguments of one input, filled once by the entry point and then only read. Messages ask for
// them by position, and both accessors wrap the position round, so a message can ask for more
// arguments than the input supplied.
struct Arguments {
    QList<QString> texts;
    // Zeroed because a short input overwrites only the front of the array. Four is also the
    // largest number of counts a single message takes, in freeNowLanesOfInstructorsOf.
    qint64 numbers[4] = {};
    // With the two texts "a" and "b", text(2) takes index 2 % 2 = 0 and gives "a" again; with a
    // single text, every position gives that text. The empty check keeps the remainder from
    // dividing by zero.
    QString text(int i) const { return texts.isEmpty() ? QString() : texts[i % texts.size()]; }
    qint64 number(int i) const { return numbers[i % 4]; }
};

// Formats messages of the app catalogue in one language, using at most two texts and the first
// count. The calls are written out by hand, so a new message with arguments is exercised only once
// a line for it is added here.
void formatApp(const AppLocalizations& t, const Arguments& in)
{
    (void)t.accessUntil(in.text(0));
    (void)t.pinPausedUntil(in.text(0));
    (void)t.pinPausedUntil2(in.text(0));
    (void)t.trustInThisComputerEndsOn(in.text(0));
    (void)t.wrongPinAttemptsLeft(in.number(0));
    (void)t.tryAgainAt(in.text(0));
    (void)t.stationOutsideHoursUntil(in.text(0));
    (void)t.firingLineOutsideHoursUntil(in.text(0));
    (void)t.stationTitle(in.text(0), in.text(1));
    (void)t.helperActivationTitle(in.text(0));
    (void)t.hello(in.text(0));
    (void)t.iAmHereForTheSection(in.text(0));
    (void)t.added(in.number(0));
    (void)t.entriesThatDoNotReachThe(in.number(0));
    (void)t.myLane(in.text(0));
    (void)t.section2(in.text(0));
    (void)t.sectionSelfDeclared(in.text(0));
    (void)t.unsentEntriesOfThePreviousPerson(in.number(0), in.text(0));
    (void)t.unsentEntriesWaitingOnThisDevice(in.number(0));
    (void)t.unsentEntriesWarning(in.number(0));
    (void)t.waitingToBeSent(in.number(0));
    (void)t.lane2(in.text(0));
    (void)t.shotsTotal(in.number(0));
    (void)t.removeOne(in.text(0));
    (void)t.addOne(in.text(0));
    (void)t.endTheVisitOf(in.text(0));
    (void)t.couldNotSendTheMessageTry(in.text(0));
    (void)t.enterAtLeast10Characters(in.text(0));
    (void)t.messageSentWeWillReplyTo2(in.text(0));
    (void)t.noConnectionTheMessageWasNot(in.text(0));
    (void)t.theReplyWillGoToYour2(in.text(0));
}

// Does the same for the venue catalogue, whose messages take up to three texts or four counts.
// Positions restart at 0 for each message, so the first text and the first count reach nearly all
// of them, and the later ones matter only to messages with several arguments.
void formatVenue(const VenueLocalizations& t, const Arguments& in)
{
    (void)t.commaPair(in.text(0), in.text(1));
    (void)t.commaTriple(in.text(0), in.text(1), in.text(2));
    (void)t.dashJoined(in.text(0), in.text(1));
    (void)t.min(in.number(0));
    (void)t.addOne(in.text(0));
    (void)t.alsoViewingThisBill(in.text(0));
    (void)t.billCount(in.number(0));
    (void)t.billCountWithTotal(in.number(0), in.text(0));
    (void)t.cashCard(in.text(0), in.text(1));
    (void)t.client2(in.text(0));
    (void)t.confirmationOfReceipt2(in.text(0));
    (void)t.due(in.text(0));
    (void)t.due3(in.text(0));
    (void)t.endTheStayOf(in.text(0));
    (void)t.endTheStayOfTheyWill(in.text(0));
    (void)t.firstEntry2(in.text(0));
    (void)t.from(in.text(0));
    (void)t.fromHelper(in.text(0));
    (void)t.instructorMin(in.number(0));
    (void)t.lane2(in.text(0));
    (void)t.laneWithNamePart(in.text(0));
    (void)t.moreEntriesAreWaitingBeyondThis(in.number(0));
    (void)t.open(in.text(0));
    (void)t.payment2(in.text(0));
    (void)t.pcs(in.number(0));
    (void)t.pcsIncludedInThePackage(in.number(0));
    (void)t.phone(in.text(0));
    (void)t.reachedTheTill(in.text(0));
    (void)t.reason2(in.text(0));
    (void)t.receipt(in.text(0));
    (void)t.removeOne(in.text(0));
    (void)t.reversal(in.text(0));
    (void)t.reverse2(in.text(0));
    (void)t.sectionDeclared(in.text(0));
    (void)t.theAmountToPayIsNow(in.text(0));
    (void)t.theBillStillHasToPay(in.text(0));
    (void)t.timeFromThePhoneUnreliableThe(in.text(0));
    (void)t.timeMin(in.number(0));
    (void)t.toConfirm2(in.number(0));
    (void)t.topUp(in.text(0));
    (void)t.vat(in.text(0));
    (void)t.alreadyCounted(in.text(0));
    (void)t.betrag(in.text(0));
    (void)t.bills(in.number(0));
    (void)t.billsAmount(in.number(0), in.text(0));
    (void)t.changed(in.text(0));
    (void)t.coOrganiser(in.text(0));
    (void)t.date2(in.text(0));
    (void)t.downloaded(in.text(0));
    (void)t.entries(in.number(0));
    (void)t.flatFeeForJudgingTheCompetition(in.text(0), in.text(1));
    (void)t.functionLabel(in.text(0));
    (void)t.generated(in.text(0));
    (void)t.instructor2(in.text(0), in.text(1));
    (void)t.inWords(in.text(0));
    (void)t.judgeClass(in.text(0));
    (void)t.memberOf(in.text(0));
    (void)t.noIssued(in.text(0), in.text(1));
    (void)t.noStartsCountedIn(in.text(0));
    (void)t.noTagFromGroup(in.text(0));
    (void)t.onBills(in.number(0));
    (void)t.page(in.text(0), in.text(1));
    (void)t.pageOf(in.text(0), in.text(1));
    (void)t.payments(in.number(0));
    (void)t.permitNoAuthority(in.text(0), in.text(1));
    (void)t.protocolNo(in.text(0));
    (void)t.pzssClubLicenceNo(in.text(0));
    (void)t.recipient(in.text(0));
    (void)t.requirementInTheLeadDisciplineIn(in.text(0), in.text(1), in.text(2));
    (void)t.scorecards(in.text(0));
    (void)t.search(in.text(0));
    (void)t.startsNeededToRenewTheLicence(in.text(0));
    (void)t.station2(in.text(0));
    (void)t.tag(in.text(0), in.text(1));
    (void)t.theBookIsIntactEntriesChecked(in.number(0));
    (void)t.theBookWasAlteredFirstBroken(in.number(0));
    (void)t.theDateZorarCanBeAt(in.text(0));
    (void)t.theNightlyCheckFoundThatSomeone(in.number(0));
    (void)t.theProgramChecksTheBookBy(in.text(0));
    (void)t.theZorarHasEntriesAndA(in.number(0), in.number(1));
    (void)t.theServerReturnedOnlyOfEntries(in.number(0), in.number(1));
    (void)t.theSignaturesBelowConfirmThatThe(in.text(0), in.text(1));
    (void)t.toCheck2(in.number(0));
    (void)t.totalForGroup(in.text(0));
    (void)t.visitsPaymentsInvoicesToIssue(in.number(0), in.number(1), in.number(2));
    (void)t.assignInstructor(in.text(0));
    (void)t.blockSavedBookingsToMove(in.number(0));
    (void)t.bookingMovedToResolve(in.number(0));
    (void)t.cancelTheBooking(in.text(0));
    (void)t.capacityApprovedBookingsAtOnce(in.number(0));
    (void)t.closed(in.text(0));
    (void)t.copiedSkipped(in.number(0), in.number(1));
    (void)t.copiedTo(in.text(0));
    (void)t.deleteTheShiftOf(in.text(0), in.text(1));
    (void)t.freeNowLanesOfInstructorsOf(in.number(0), in.number(1), in.number(2), in.number(3));
    (void)t.fromToZorar(in.text(0), in.text(1));
    (void)t.moveTo(in.text(0));
    (void)t.ppl(in.number(0));
    (void)t.removeTheBlock(in.text(0));
    (void)t.saveBlock(in.text(0), in.text(1));
    (void)t.saveBookingLabel(in.text(0), in.text(1));
    (void)t.seriesCreatedDaysSkippedLaneTaken(in.number(0));
    (void)t.seriesDaysToCheck(in.number(0));
    (void)t.weeklySeriesFromTo(in.text(0), in.text(1));
    (void)t.activationCode2(in.text(0));
    (void)t.activationCodeValidUntil(in.text(0));
    (void)t.aFerrinCheckInIsAccepted(in.number(0), in.number(1));
    (void)t.afterThisManyDaysTheStation(in.number(0), in.number(1));
    (void)t.afterThisManyHoursTheShift(in.number(0), in.number(1));
    (void)t.afterThisManyIdleMinutesThe(in.number(0), in.number(1));
    (void)t.afterThisManyMinutesAnUnused(in.number(0), in.number(1));
    (void)t.afterThisManySecondsWithoutA(in.number(0), in.number(1));
    (void)t.afterThisManyWrongAttemptsThe(in.number(0), in.number(1));
    (void)t.afterThisManyWrongAttemptsWithin(in.number(0), in.number(1));
    (void)t.attemptsAfterClosingTimeToday(in.number(0));
    (void)t.codeFor(in.text(0));
    (void)t.codeForPhone(in.text(0));
    (void)t.codeForStation(in.text(0));
    (void)t.disconnectedBy(in.text(0));
    (void)t.event(in.text(0));
    (void)t.forThisLongThePersonCannot(in.number(0), in.number(1));
    (void)t.group(in.text(0));
    (void)t.helper2(in.text(0));
    (void)t.helperPinActions(in.text(0));
    (void)t.howLongAStaffMemberOr(in.number(0), in.number(1));
    (void)t.lastSeen(in.text(0));
    (void)t.lastSignal(in.text(0));
    (void)t.noSignalFrom(in.text(0));
    (void)t.onShiftSince(in.text(0), in.text(1));
    (void)t.pinActions(in.text(0));
    (void)t.plan(in.text(0));
    (void)t.since(in.text(0));
    (void)t.stationWillStopWorkingAtIts(in.text(0));
    (void)t.statusAsOf(in.text(0));
    (void)t.theCurrentPinOfWillStop(in.text(0));
    (void)t.thePinOfWillStopWorking(in.text(0));
    (void)t.thisTagIsAlreadyOnBills2(in.number(0));
    (void)t.trustedUntil(in.text(0));
    (void)t.validFor(in.text(0));
    (void)t.validUntilMinWorksOnce(in.text(0), in.number(0));
    (void)t.willBeAbleToEnterTheir(in.text(0));
    (void)t.willLoseAccessToTheZorar(in.text(0));
    (void)t.willNotBeAbleToEnter(in.text(0));
    (void)t.workAtTheCashDeskEnds(in.text(0));
    (void)t.workOnThePhoneEndsAt(in.text(0));
    (void)t.somethingWentWrongTryAgainAnd(in.text(0));
    (void)t.sectionVerified(in.text(0));
    (void)t.roundsNotYetOnTheBill(in.number(0));
    (void)t.printCollectingEntries(in.number(0), in.number(1));
    (void)t.printDrawingPages(in.number(0), in.number(1));
}

// Kept as a function of its own although it has one call, so that the entry point treats the three
// catalogues alike.
void formatAccount(const AccountLocalizations& t, const Arguments& in)
{
    (void)t.weSentACodeTo(in.text(0));
}

} // namespace

// Fills Arguments from the input, formats the three catalogues in one language, then runs the
// formatters that take no language. Nothing here is wrapped in expectOwnErrorsOnly: an exception
// from any of these calls ends the run as a finding, so the formatters must cope with every text
// and count.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same bytes serve three purposes: the first picks the language, the first 32 fill the
    // counts, and all of them are split into texts. Changing the first byte of an input therefore
    // changes its language, its first count and usually its first text together.
    const QByteArray bytes = bytesOf(data, size);
    Arguments in;
    // Copies at most 32 bytes. An input of 10 bytes fills numbers[0] and the first two bytes of
    // numbers[1], and the rest stays 0. Counts take the machine's byte order and cover the whole
    // qint64 range: eight 0xFF bytes give -1.
    std::memcpy(in.numbers, bytes.constData(), std::min<size_t>(size, sizeof in.numbers));
    // Empty parts are kept, and an empty input still gives one empty text. The zero bytes inside a
    // small count also split: on a little-endian machine a count of 5 followed by the letter a
    // gives the texts "\x05", six empty ones and "a", so text(1) and text(2) are empty. No text
    // can contain a NUL.
    for (const QByteArray& part : bytes.split('\0'))
        in.texts << QString::fromUtf8(part);
    // One language per input, named by its first byte: the catalogues share their code per language.
    const QStringList& languages = catalogueLanguages();
    {
        // data[0] may be read only when there is a byte, so an empty input takes the first
        // language. With three languages a first byte of 7 picks index 7 % 3 = 1. The list must
        // not be empty.
        const QString& language = languages[size > 0 ? data[0] % languages.size() : 0];
        const QLocale locale(language);
        // The lookup results are dereferenced unchecked, so each catalogue has to be found for
        // every language that catalogueLanguages lists.
        formatApp(*lookupAppLocalizations(locale), in);
        formatVenue(*lookupVenueLocalizations(locale), in);
        formatAccount(*lookupAccountLocalizations(locale), in);
        // The two calls see different spellings of the language: the bare code, and the locale's
        // name with a territory, such as pl and pl_PL. The forms offered leave out the plural
        // category "many", which is that of 5 in Polish, so some counts have no form of their own
        // to choose.
        for (const qint64 n : in.numbers) {
            (void)pluralCategoryOf(n, language);
            (void)choosePluralForm(n, locale.name(), PluralForm::One | PluralForm::Few | PluralForm::Other);
        }
    }
    // These formatters take no language, so they run once per count, outside the block above.
    // padTwoDigits also gets negative numbers and numbers far longer than two digits.
    for (const qint64 n : in.numbers) {
        (void)formatCents(n);
        (void)padTwoDigits(n);
        double amount = 0;
        // Copies the count's 64 bits into the double instead of converting its value. A conversion
        // would give whole numbers only; the bits also reach NaN, the infinities and tiny
        // fractions. The bits 0x7FF0000000000000 are positive infinity, and a count of 1 becomes
        // about 4.9e-324.
        std::memcpy(&amount, &n, sizeof amount);
        (void)formatMoney(amount);
        (void)formatAmount(amount);
    }
    // Each text is the subject once, with text(1) and text(2) as its partners; when the input has
    // a single text, it is paired with itself. The nullopt passed to matchesSearch covers an
    // absent value between two present ones. formatCents gets the parsed JSON without a check for
    // undefined, so it meets that case as well.
    for (const QString& text : in.texts) {
        (void)formatCents(jsonOf(text.toUtf8()));
        (void)formatDateTextDmy(text);
        (void)collapseWhitespace(text);
        (void)upperCaseSpecial(text);
        (void)lowerCaseSpecial(text);
        (void)upperCaseName(text);
        (void)titleCaseName(text);
        (void)upperCaseSameLength(text);
        (void)lastFirstName(text, in.text(1));
        (void)foldDiacritics(text);
        (void)matchesSearch(text, { in.text(1), std::nullopt, in.text(2) });
    }
    return 0;
}
