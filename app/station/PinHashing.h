#pragma once

#include "core/records/StationPinHash.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// New PINs and the keys derived from typed PINs. A PIN is taken by value and wiped once its
// bytes are used: a caller that moves its PIN in leaves no copy behind.

inline constexpr qint64 kNewPinIterations = 600000;
// Server-supplied iteration counts above this are refused rather than run: at the normal count a
// derivation takes a fraction of a second, so this bound still leaves the server room to raise it.
inline constexpr qint64 kMaxPinIterations = 10000000;
inline constexpr int kPinSaltBytes = 16;

// True unless the PIN has 6 characters that are not all equal and not an ascending or descending
// run of digits (no wrap-around between 9 and 0).
bool isWeakPin(const QString& pin);

// Exactly six ASCII digits, as every new PIN must be (before the weakness test).
bool isSixDigitPin(const QString& pin);

// Why a new PIN typed twice cannot be taken, in the order the set-up screens check: not six
// digits (thePinMustHaveExactly6), too simple (thisPinIsTooSimpleAll), repeat differs
// (thePinsDoNotMatch). Both texts are trimmed first.
enum class NewPinProblem { notSixDigits, tooSimple, mismatch };
std::optional<NewPinProblem> checkNewPin(const QString& pin, const QString& repeat);

// Runs a derivation job away from the UI thread. Returns a future of the job's completion; a
// future that finishes without a result means no worker could run it.
using PinWorker = std::function<QFuture<void>(std::function<void()> job)>;
// The default: the application's thread pool.
PinWorker defaultPinWorker();

// The 32-byte key of a typed PIN under a salt given as standard base64 text. Runs on `worker`,
// or on the calling thread when the worker facility fails. Throws std::invalid_argument, before
// any work, for an iteration count outside 1..kMaxPinIterations or a salt that is not non-empty,
// valid base64, and LateLibraryError when the PIN crypto library cannot be loaded. The caller
// wipes the key when done with it.
QCoro::Task<QByteArray> derivePinKey(
    QString pin, qint64 iterations, QString salt, PinWorker worker = defaultPinWorker());

// A fresh salt and the hash of a PIN of 4 to 6 ASCII digits at kNewPinIterations. Throws
// std::invalid_argument for any other PIN.
QCoro::Task<StationPinHash> hashNewPin(QString pin, PinWorker worker = defaultPinWorker());

// The salt's bytes, or an empty array when the text is not valid standard base64.
QByteArray decodePinSalt(const QString& salt);
