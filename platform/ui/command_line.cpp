#include "platform/ui/command_line.h"

#include <cstdio>

namespace lunesk {

namespace {

// The option's name without its leading dashes and without any "=value".
std::string_view OptionName(std::string_view argument) {
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  return argument.substr(0, argument.find('='));
}

const LayerOption* LayerOptionNamed(std::string_view name, std::span<const LayerOption> layer_options) {
  for (const LayerOption& option : layer_options)
    if (option.name == name) return &option;
  return nullptr;
}

bool Print(const std::string& text, std::FILE* stream) {
  // A closed or full stream is worth a failing exit code.
  return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
}

}  // namespace

CommandLineDecision DecideCommandLine(int argc, char** argv, std::span<const LayerOption> layer_options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return {CommandLineRequest::Help, ""};
    if (argument == "--version") return {CommandLineRequest::Version, ""};
    if (argument.size() < 2 || argument[0] != '-') return {CommandLineRequest::StrayArgument, std::string(argument)};
    const LayerOption* option = LayerOptionNamed(OptionName(argument), layer_options);
    if (!option) return {CommandLineRequest::UnknownOption, std::string(argument)};
    // The value is the layer's to judge, whatever it looks like.
    if (option->takes_value && argument.find('=') == std::string_view::npos) ++i;
  }
  return {};
}

bool PrintToOutput(const std::string& text) { return Print(text, stdout); }

bool PrintToError(const std::string& text) { return Print(text, stderr); }

}  // namespace lunesk
