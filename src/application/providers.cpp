#include "application/providers.h"

namespace keypip {

const Provider<std::shared_ptr<TypingEngine>> typingEngineProvider(
    QStringLiteral("typingEngineProvider"), [](Ref&) { return std::make_shared<TypingEngine>(); },
    ProviderLifetime::autoDispose);

const Provider<std::shared_ptr<const AcademyRepository>>
    academyRepositoryProvider(QStringLiteral("academyRepositoryProvider"),
                              [](Ref&) { return std::make_shared<const AcademyRepository>(); });

void invalidateProgressProviders(ProviderContainer& container)
{
    ProviderContainer::Batch batch(container);
    // The progress repository and the values read from it are invalidated here
    // once the progress storage is wired; the sync status and mistake list follow
    // with their own modules.
}

} // namespace keypip
