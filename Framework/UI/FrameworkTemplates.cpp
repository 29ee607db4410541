/*
 * Hands the template library a path and a builder function for each of two screens. Registering
 * builds nothing, but it has to come before either path is loaded.
 */
#include "Framework/UI/FrameworkTemplates.h"

#include <string>

#include "Engine/Scene/TemplateLibrary.h"
#include "Framework/UI/GdprDialog.h"
#include "Framework/UI/NoConnectionWindow.h"

namespace Ostrel::HyperCasual {

void RegisterFrameworkTemplates(Engine::World& world) {
    Engine::TemplateLibrary& library = Engine::TemplateLibrary::Of(world);
    library.Register(std::string(GdprDialog::TemplatePath), &GdprDialog::BuildTemplate);
    library.Register(std::string(NoConnectionWindow::TemplatePath), &NoConnectionWindow::BuildTemplate);
}

}  // namespace Ostrel::HyperCasual
