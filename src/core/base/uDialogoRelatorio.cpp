#include "core/base/uDialogoRelatorio.h"

#include "core/UtilsRelatorio.h"
#include "core/udm.h"
#include "platform/Error.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QPushButton>
#include <QShowEvent>

void TDialogoRelatorio::ligaBotoes(QPushButton* gerar, QPushButton* fechar, std::function<void()> gera)
{
    connect(gerar, &QPushButton::clicked, this, [this, gera] { executa(gera); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TDialogoRelatorio::executa(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, this);
    }
}

void TDialogoRelatorio::avisaSemOpcao()
{
    platform::ui::Mensagem::atencao(QStringLiteral("Necessário selecionar uma opção."), this);
}

void TDialogoRelatorio::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_mostrado || !dm)
        return;
    m_mostrado = true;
    executa([this] {
        platform::ui::CursorGuard ampulheta;
        m_logo = CarregaLogotipoEmpresaCabecalho(this);
    });
    AoMostrar();
}
