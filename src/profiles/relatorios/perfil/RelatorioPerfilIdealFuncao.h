#pragma once
// "Relatório do Perfil Ideal da Função": the rich-text report of one ideal option of a
// function, as the analysts wrote it (RTF, HTML or plain text; see platform/ui/RichText.h),
// under the title of the option ("Função: Vendedor - Opção 1"), with the maker's
// identification and the page numbers in the footer.
#include <QString>

#include <memory>

namespace platform::report {
class Report;
}

std::unique_ptr<platform::report::Report> RelatorioPerfilIdealFuncao(const QString& Titulo, const QString& RelatorioPerfil);
