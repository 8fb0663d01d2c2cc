#include "core/udmUtils.h"

#include "platform/db/DataSet.h"
#include "platform/sys/Shell.h"
#include "platform/sys/Text.h"
#include "platform/ui/CursorGuard.h"
#include "platform/ui/Mensagem.h"

#include <QFileDialog>
#include <QWidget>

TdmUtils* dmUtils = nullptr;

namespace {

EscolhaArquivoTexto& escolhaTextoDefinida()
{
    static EscolhaArquivoTexto escolha;
    return escolha;
}

QString escolheArquivoTexto(QWidget* parent)
{
    if (const EscolhaArquivoTexto& escolha = escolhaTextoDefinida())
        return escolha(parent);
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Selecione um arquivo de texto"),
                                        platform::sys::Shell::desktopFolder(),
                                        QStringLiteral("Arquivo de Texto (.txt) (*.txt)"));
}

// Holds the painting of the list's controls and gives it back however the import ends.
class ControlesSuspensos {
public:
    explicit ControlesSuspensos(QWidget* w) : m_w(w)
    {
        if (m_w)
            m_w->setUpdatesEnabled(false);
    }
    ~ControlesSuspensos()
    {
        if (m_w)
            m_w->setUpdatesEnabled(true);
    }
    ControlesSuspensos(const ControlesSuspensos&) = delete;
    ControlesSuspensos& operator=(const ControlesSuspensos&) = delete;

private:
    QPointer<QWidget> m_w;
};

} // namespace

void DefineEscolhaArquivoTexto(EscolhaArquivoTexto escolha)
{
    escolhaTextoDefinida() = std::move(escolha);
}

TdmUtils::TdmUtils(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dmUtils"));
}

TdmUtils::~TdmUtils() = default;

bool TdmUtils::ImportaConhecimentoHabilidade(platform::db::DataSet& Cds, const QString& Msg, QWidget* Controles)
{
    QWidget* janela = Controles ? Controles->window() : nullptr;
    if (!platform::ui::Mensagem::pergunta(Msg, janela))
        return false;
    const QString arquivo = escolheArquivoTexto(janela);
    if (arquivo.isEmpty())
        return false;
    platform::ui::CursorGuard ampulheta;
    // Files from outside are read with a limit and in the encoding they were saved in; one
    // with control bytes is refused, naming the line, before anything is added.
    const QStringList linhas = platform::sys::text::readImportLines(arquivo, TamanhoMaximoArquivo);
    ControlesSuspensos suspensos(Controles);
    for (const QString& linha : linhas) {
        const QString item = linha.trimmed().left(TamanhoDescricao).trimmed();
        if (item.isEmpty())
            continue;
        Cds.append();
        try {
            Cds.setValue(QStringLiteral("Descricao"), item);
            Cds.post();
        } catch (...) {
            // The refused line does not stay half-typed in the list.
            if (Cds.state() == platform::db::DataSet::State::Insert)
                Cds.cancel();
            throw;
        }
    }
    return false;
}
