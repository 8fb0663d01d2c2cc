#include "core/empresa/uCampoCNPJ.h"

#include "hosted/Normaliza.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/Mensagem.h"

#include <QLineEdit>

SituacaoCNPJ SituacaoDoCNPJ(const QString& Texto)
{
    const QString texto = Texto.trimmed();
    // The empty mask holds no letter or digit; a stray letter still counts as typed.
    if (texto.isEmpty() || platform::ui::FieldBinder::onlyMask(texto))
        return SituacaoCNPJ::Vazio;
    return hosted::CNPJValido(DigitosCNPJ(texto)) ? SituacaoCNPJ::Valido : SituacaoCNPJ::Invalido;
}

QString DigitosCNPJ(const QString& Texto)
{
    return hosted::NormalizaCNPJ(Texto);
}

QString FormataCNPJ(const QString& CNPJ)
{
    const QString d = DigitosCNPJ(CNPJ);
    if (d.size() != 14)
        return CNPJ;
    return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4)
           + QLatin1Char('-') + d.mid(12, 2);
}

void PreparaCampoCNPJ(QLineEdit* Campo)
{
    platform::ui::FieldBinder::applyMask(Campo, platform::ui::Mascara::Cnpj);
}

bool ConfereCampoCNPJ(const QString& Texto, const MensagensCNPJ& Mensagens, QWidget* Campo)
{
    const SituacaoCNPJ situacao = SituacaoDoCNPJ(Texto);
    if (situacao == SituacaoCNPJ::Valido)
        return true;
    platform::ui::Mensagem::atencao(situacao == SituacaoCNPJ::Vazio ? Mensagens.vazio : Mensagens.invalido,
                                    Campo ? Campo->window() : nullptr);
    if (Campo)
        Campo->setFocus();
    return false;
}
