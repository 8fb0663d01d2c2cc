#include "employees/ocorrencias/uGradeOcorrencias.h"

#include "core/Utils.h"
#include "core/uCaixaMarcada.h"
#include "core/udm.h"
#include "employees/registro/uEditorGrade.h"
#include "platform/Error.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Mensagem.h"

#include <QAction>
#include <QComboBox>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::Record;

void DeclaraFigurasOcorrencia(DataSet& Ocorrencias)
{
    for (const char* campo : {"Validado", "AviseMe"}) {
        const QString nome = QString::fromLatin1(campo);
        Ocorrencias.addCalculatedField(QStringLiteral("calc") + nome, FieldType::Blob, [nome](const Record& r) -> QVariant {
            static const QByteArray vazia = CaixaMarcada(false);
            static const QByteArray marcada = CaixaMarcada(true);
            return r.value(nome).toBool() ? marcada : vazia;
        });
    }
}

void PreparaFigurasOcorrencia(platform::ui::Grid* Grade)
{
    platform::ui::DataSetModel* modelo = Grade->dataSetModel();
    modelo->setColumnTitle(QStringLiteral("calcValidado"), QStringLiteral("Validado?"));
    modelo->setColumnTitle(QStringLiteral("calcAviseMe"), QStringLiteral("Me Avise por E-mail"));
    modelo->setPictureColumn(QStringLiteral("calcValidado"), 16);
    modelo->setPictureColumn(QStringLiteral("calcAviseMe"), 16);
}

void PreparaGradeOcorrencias(platform::ui::Grid* Grade, DataSet& Ocorrencias, DataSet& Tipos)
{
    const QString tipo = QStringLiteral("ColaboradorOcorrenciaTipoID");
    Grade->setDataSet(&Ocorrencias);
    platform::ui::DataSetModel* modelo = Grade->dataSetModel();
    modelo->setColumns({QStringLiteral("calcValidado"), QStringLiteral("Ocorrencia"), tipo, QStringLiteral("DataOcorrencia"),
                        QStringLiteral("DataFim"), QStringLiteral("calcAviseMe")});
    modelo->setColumnTitle(QStringLiteral("Ocorrencia"), QStringLiteral("Ocorrência"));
    modelo->setColumnTitle(tipo, QStringLiteral("Categoria Tipo Ocorrência"));
    modelo->setColumnTitle(QStringLiteral("DataOcorrencia"), QStringLiteral("Data Ocorrência"));
    modelo->setColumnTitle(QStringLiteral("DataFim"), QStringLiteral("Data Término"));
    PreparaFigurasOcorrencia(Grade);
    Grade->setItemDelegateForColumn(modelo->columnOfField(tipo), new TipoOcorrenciaDelegate(Tipos, Grade));
    Grade->setColumnWidth(1, 300);
    Grade->setColumnWidth(2, 180);
}

void PropoeOcorrencia(DataSet& Ocorrencias, const QVariant& ColaboradorID)
{
    const QDateTime agora = platform::sys::Clock::local();
    Ocorrencias.setValue(QStringLiteral("ColaboradorID"), ColaboradorID);
    Ocorrencias.setValue(QStringLiteral("UsuarioID"), dm ? dm->UsuarioID : 0);
    Ocorrencias.setValue(QStringLiteral("DataCadastro"), agora);
    Ocorrencias.setValue(QStringLiteral("DataOcorrencia"), agora.date());
    Ocorrencias.setValue(QStringLiteral("DataFim"), agora.date());
    Ocorrencias.setValue(QStringLiteral("AviseMe"), false);
    Ocorrencias.setValue(QStringLiteral("Validado"), false);
    Ocorrencias.setValue(QStringLiteral("EmailAviso"), dm ? dm->Email : QString());
}

void GravaOcorrenciasAoAlterar(DataSet& Ocorrencias, std::function<void()> depois)
{
    Ocorrencias.afterPost = [depois](DataSet& ds) {
        ds.applyUpdates(-1);
        ds.refresh();
        if (depois)
            depois();
    };
    Ocorrencias.afterDelete = [depois](DataSet& ds) {
        try {
            ds.applyUpdates(-1);
        } catch (...) {
            ds.cancelUpdates();
            throw;
        }
        ds.refresh();
        if (depois)
            depois();
    };
}

namespace {
void executa(QWidget* dono, const std::function<void()>& comando)
{
    try {
        comando();
    } catch (const platform::Abort&) {
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, dono);
    }
}
} // namespace

void LigaAcoesOcorrencias(QWidget* Dono, platform::ui::Grid* Grade, DataSet& Ocorrencias, const AcoesOcorrencias& Acoes,
                          std::function<bool()> podeIncluir)
{
    QObject::connect(Acoes.novo, &QAction::triggered, Dono, [Dono, Grade, &Ocorrencias, podeIncluir] {
        executa(Dono, [&] {
            if (!Ocorrencias.isOpen() || (podeIncluir && !podeIncluir()))
                return;
            FechaEditorGrade(Grade, true);
            Ocorrencias.append();
            const QModelIndex celula =
                Grade->model()->index(Ocorrencias.currentRow(), Grade->dataSetModel()->columnOfField(QStringLiteral("Ocorrencia")));
            Grade->setCurrentIndex(celula);
            Grade->setFocus();
            Grade->edit(celula);
        });
    });
    QObject::connect(Acoes.cancelar, &QAction::triggered, Dono, [Dono, Grade, &Ocorrencias] {
        FechaEditorGrade(Grade, false);
        executa(Dono, [&] {
            if (Ocorrencias.isEditing())
                Ocorrencias.cancel();
        });
    });
    QObject::connect(Acoes.excluir, &QAction::triggered, Dono, [Dono, Grade, &Ocorrencias] {
        FechaEditorGrade(Grade, false);
        executa(Dono, [&] {
            if (Ocorrencias.isEditing())
                Ocorrencias.cancel();
            if (Ocorrencias.isOpen() && !Ocorrencias.isEmpty())
                Ocorrencias.remove();
        });
    });
}

bool GravaOcorrencia(QWidget* Dono, platform::ui::Grid* Grade, DataSet& Ocorrencias)
{
    FechaEditorGrade(Grade, true);
    try {
        GravaSeEditando(Ocorrencias);
        return true;
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        platform::ui::Mensagem::aviso(e, Dono);
        return false;
    }
}

TipoOcorrenciaDelegate::TipoOcorrenciaDelegate(DataSet& Tipos, QObject* parent)
    : QStyledItemDelegate(parent), m_tipos(Tipos)
{
}

void TipoOcorrenciaDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

QString TipoOcorrenciaDelegate::displayText(const QVariant& value, const QLocale&) const
{
    if (!m_tipos.isOpen() || value.toString().isEmpty())
        return {};
    const int id = m_tipos.fieldIndex(QStringLiteral("ColaboradorOcorrenciaTipoID"));
    const int tipo = m_tipos.fieldIndex(QStringLiteral("Tipo"));
    const int procurado = value.toString().remove(QLatin1Char('.')).toInt();
    for (int r = 0; r < m_tipos.recordCount(); ++r)
        if (m_tipos.value(r, id).toInt() == procurado)
            return m_tipos.value(r, tipo).toString();
    return {};
}

QWidget* TipoOcorrenciaDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cmbTipoOcorrencia"));
    if (m_tipos.isOpen()) {
        const int id = m_tipos.fieldIndex(QStringLiteral("ColaboradorOcorrenciaTipoID"));
        const int tipo = m_tipos.fieldIndex(QStringLiteral("Tipo"));
        for (int r = 0; r < m_tipos.recordCount(); ++r)
            combo->addItem(m_tipos.value(r, tipo).toString(), m_tipos.value(r, id));
    }
    // The choice is taken as soon as it is made, as a lookup list did.
    connect(combo, &QComboBox::activated, this, [this, combo] { emit const_cast<TipoOcorrenciaDelegate*>(this)->commitData(combo); });
    return combo;
}

void TipoOcorrenciaDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const int id = index.data(Qt::EditRole).toString().remove(QLatin1Char('.')).toInt();
    combo->setCurrentIndex(combo->findData(id));
}

void TipoOcorrenciaDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}
