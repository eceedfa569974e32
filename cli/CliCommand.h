// The subcommands of the command-line tool and their common contract.
#pragma once

#include "CliOptions.h"

#include <QStringList>

namespace vq::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitInput = 1; // the input could not be used
inline constexpr int kExitUsage = 2; // bad usage

// Each command gets the arguments after its name (global options already removed).
int runPrint(const QStringList& args, const GlobalOptions& options);
int runPrintTemplate(const QStringList& args, const GlobalOptions& options);
int runCards(const QStringList& args, const GlobalOptions& options);
int runLookup(const QStringList& args, const GlobalOptions& options);
int runTemplate(const QStringList& args, const GlobalOptions& options);
int runProducts(const QStringList& args, const GlobalOptions& options);
// "template set-product", reached through runTemplate.
int runSetProduct(const QStringList& args, const GlobalOptions& options);
int runAdif(const QStringList& args, const GlobalOptions& options);
int runPrintCalibration(const QStringList& args, const GlobalOptions& options);

} // namespace vq::cli
