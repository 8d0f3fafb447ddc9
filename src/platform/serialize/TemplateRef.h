#pragma once
// A handle to a template file (see TemplateData.h), for the fields that name one.
#include <memory>

namespace cs {

class TemplateData;
// A parsed, checked template file, shared by every field that names it.
using TemplateRef = std::shared_ptr<const TemplateData>;

}  // namespace cs
