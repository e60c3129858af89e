#pragma once
// A child form the caller waits for (a load, an export, an import): the caller and its menu
// entry are disabled while the child is open; when it closes both are enabled again and
// `aoVoltar` runs.

#include <functional>

namespace qor {

class FormBase;

void AbreFilhoAguardado(FormBase* chamador, FormBase* filho, std::function<void()> aoVoltar = {});

} // namespace qor
