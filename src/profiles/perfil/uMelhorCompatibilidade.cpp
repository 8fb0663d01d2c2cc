#include "profiles/perfil/uMelhorCompatibilidade.h"

#include "core/colaborador/uSituacaoColaborador.h"
#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/ui/CursorGuard.h"
#include "profiles/equipes/uPontuacaoEquipe.h"
#include "platform/ui/Grid.h"

#include <QHeaderView>
#include <QPainter>

using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::FieldKind;
using platform::db::Record;

QStringList ItensFiltroCompatibilidade()
{
    return {QStringLiteral(">= 50%"), QStringLiteral(">= 80%"), QStringLiteral(">= 90%"), QStringLiteral("Todos")};
}

std::optional<double> LimiarDoFiltro(int Indice)
{
    switch (Indice) {
    case 0: return 50.0;
    case 1: return 80.0;
    case 2: return 90.0;
    default: return std::nullopt;
    }
}

bool AtingeLimiar(const QList<QVariant>& Notas, std::optional<double> Limiar)
{
    if (!Limiar)
        return true;
    for (const QVariant& n : Notas)
        if (!n.isNull() && n.toDouble() >= *Limiar)
            return true;
    return false;
}

DataSet::Predicate FiltroCompatibilidade(const DataSet& Resultado, const QStringList& CamposOpcao, std::optional<double> Limiar,
                                         std::optional<qint64> EquipeID)
{
    QList<int> campos;
    for (const QString& c : CamposOpcao)
        if (Resultado.hasField(c))
            campos << Resultado.fieldIndex(c);
    const int equipe = Resultado.fieldIndex(QStringLiteral("EquipeID"));
    return [campos, Limiar, EquipeID, equipe](const Record& r) {
        if (EquipeID && (equipe < 0 || r.value(equipe).toLongLong() != *EquipeID))
            return false;
        QList<QVariant> notas;
        for (int c : campos)
            notas << r.value(c);
        return AtingeLimiar(notas, Limiar);
    };
}

bool OrdenacaoPorTitulo::Grid_Ordena_e_PintaTitulo(platform::ui::Grid* Grade, int Coluna, DataSet& DataSet)
{
    if (!Grade || !Grade->dataSetModel() || !DataSet.isOpen())
        return false;
    const int f = Grade->dataSetModel()->fieldOfColumn(Coluna);
    if (f < 0)
        return false;
    const platform::db::Field& campo = DataSet.field(f);
    if (campo.kind == FieldKind::Calculated || campo.kind == FieldKind::Lookup)
        return false;
    const QString nome = campo.name.toLower();
    bool ascendente = true;
    if (m_ascendente.contains(nome))
        ascendente = nome == m_atual ? !m_ascendente.value(nome) : m_ascendente.value(nome);
    platform::ui::CursorGuard ampulheta;
    DataSet.sortBy(campo.name, ascendente);
    m_ascendente.insert(nome, ascendente);
    m_atual = nome;
    if (auto* cabecalho = qobject_cast<CabecalhoCompatibilidade*>(Grade->horizontalHeader())) {
        // Every column whose field name holds the sorted one's, as the list always showed it.
        QSet<int> negrito;
        for (int c = 0; c < Grade->dataSetModel()->columnCount(); ++c) {
            const int fc = Grade->dataSetModel()->fieldOfColumn(c);
            if (fc >= 0 && DataSet.field(fc).name.toLower().contains(nome))
                negrito.insert(c);
        }
        cabecalho->defineNegrito(negrito);
    }
    Grade->horizontalHeader()->setSortIndicatorShown(true);
    Grade->horizontalHeader()->setSortIndicator(Coluna, ascendente ? Qt::AscendingOrder : Qt::DescendingOrder);
    return true;
}

void OrdenacaoPorTitulo::Esquece(platform::ui::Grid* Grade)
{
    m_ascendente.clear();
    m_atual.clear();
    if (Grade) {
        if (auto* cabecalho = qobject_cast<CabecalhoCompatibilidade*>(Grade->horizontalHeader()))
            cabecalho->defineNegrito({});
        Grade->horizontalHeader()->setSortIndicatorShown(false);
    }
}

QString SqlColaboradoresAtivosEmEquipe()
{
    return QStringLiteral("select C.ColaboradorID, EM.EquipeID, C.Nome, E.Nome as Equipe from Colaborador C "
                          "inner join EquipeMembro EM on EM.ColaboradorID = C.ColaboradorID "
                          "inner join Equipe E on E.EquipeID = EM.EquipeID and E.EmpresaID = :EmpresaID where ")
        + CondicaoColaboradorEmpregado() + QStringLiteral(" order by C.Nome");
}

std::optional<qint64> FamiliaDaFuncao(platform::db::Database& Db, qint64 EmpresaID, int AreaAtividadeID)
{
    const QVariant familia = Db.scalar(QStringLiteral("select FamiliaID from AreaAtividade "
                                                      "where AreaAtividadeID = :AreaAtividadeID and EmpresaID = :EmpresaID"),
                                       {{QStringLiteral("AreaAtividadeID"), AreaAtividadeID}, {QStringLiteral("EmpresaID"), EmpresaID}});
    if (!familia.isValid() || familia.isNull())
        return std::nullopt;
    return familia.toLongLong();
}

int ContaColaboradoresSemEquipe(platform::db::Database& Db, qint64 EmpresaID)
{
    return Db
        .scalar(QStringLiteral("select count(*) from Colaborador C where ") + CondicaoColaboradorEmpregado()
                    + QStringLiteral(" and C.ColaboradorID not in (select EM.ColaboradorID from EquipeMembro EM "
                                     "inner join Equipe E on E.EquipeID = EM.EquipeID where E.EmpresaID = :EmpresaID)"),
                {{QStringLiteral("EmpresaID"), EmpresaID}})
        .toInt();
}

QStringList CalculaResultadoPorFuncao(DataSet& Resultado, platform::db::Database& Db, qint64 EmpresaID, int AreaAtividadeID,
                                      int Opcoes, const std::function<void(const QString&, const QString&)>& ErroPessoa)
{
    Resultado.setDatabase(Db);
    Resultado.setCommandText(SqlColaboradoresAtivosEmEquipe());
    Resultado.addInternalField(QStringLiteral("CalcID"), FieldType::Integer).visible = false;
    Resultado.addField(QStringLiteral("ColaboradorID"), FieldType::Integer).visible = false;
    Resultado.addField(QStringLiteral("EquipeID"), FieldType::Integer).visible = false;
    Resultado.addField(QStringLiteral("Nome"), FieldType::String, 300);
    Resultado.addField(QStringLiteral("Equipe"), FieldType::String, 300);
    QStringList campos;
    for (int i = 1; i <= Opcoes; ++i) {
        const QString nome = QStringLiteral("Opcao%1").arg(i);
        platform::db::Field& f = Resultado.addInternalField(nome, FieldType::Float);
        f.label = QStringLiteral("Opção %1 (%)").arg(i);
        f.displayFormat = QStringLiteral("#,##0.00");
        campos << nome;
    }
    Resultado.setReadOnly(true);
    Resultado.sortBy(QStringLiteral("Nome"));
    Resultado.setParam(QStringLiteral("EmpresaID"), EmpresaID);
    Resultado.open();

    const int fPessoa = Resultado.fieldIndex(QStringLiteral("ColaboradorID"));
    const int fNome = Resultado.fieldIndex(QStringLiteral("Nome"));
    const int fCalc = Resultado.fieldIndex(QStringLiteral("CalcID"));
    QList<int> pessoas;
    pessoas.reserve(Resultado.recordCount());
    for (int r = 0; r < Resultado.recordCount(); ++r)
        pessoas << Resultado.value(r, fPessoa).toInt();
    PontuacoesEquipe notas(Db, EmpresaID);
    notas.LeAnalises(pessoas);
    notas.LeFuncao(AreaAtividadeID);
    QList<int> fOpcoes;
    for (const QString& c : campos)
        fOpcoes << Resultado.fieldIndex(c);
    for (int r = 0; r < Resultado.recordCount(); ++r) {
        Resultado.setInternalValue(r, fCalc, r + 1);
        QList<double> n;
        try {
            n = notas.Pontua(AreaAtividadeID, pessoas[r]);
        } catch (const std::exception& e) {
            if (ErroPessoa)
                ErroPessoa(Resultado.value(r, fNome).toString(), platform::errorText(e));
            continue;
        }
        for (int i = 0; i < n.size() && i < fOpcoes.size(); ++i)
            Resultado.setInternalValue(r, fOpcoes[i], n[i]);
    }
    return campos;
}

void CabecalhoCompatibilidade::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (m_negrito.contains(logicalIndex)) {
        QFont fonte = painter->font();
        fonte.setBold(true);
        painter->setFont(fonte);
    }
    QHeaderView::paintSection(painter, rect, logicalIndex);
}

CabecalhoCompatibilidade* InstalaCabecalhoCompatibilidade(platform::ui::Grid* Grade, const std::function<void(int)>& Clique)
{
    Grade->setTitleSort(false);
    auto* cabecalho = new CabecalhoCompatibilidade(Grade);
    Grade->setHorizontalHeader(cabecalho);
    cabecalho->setStretchLastSection(true);
    QObject::connect(cabecalho, &QHeaderView::sectionClicked, Grade, [Clique](int c) { Clique(c); });
    return cabecalho;
}

QString SqlColaboradoresComAnalise(bool Admitidos)
{
    const QString analise =
        QStringLiteral(" and C.ColaboradorID in (select H.ColaboradorID from HistoricoAPR H where H.EmpresaID = :EmpresaID)");
    if (Admitidos)
        return QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where ") + CondicaoColaboradorEmpregado() + analise;
    // The company's people not rejected and not employed.
    return QStringLiteral("select C.ColaboradorID, C.Nome from Colaborador C where C.EmpresaID = :EmpresaID "
                          "and COALESCE(C.Rejeitado, 0) = 0 and not (")
        + CondicaoColaboradorEmpregado() + QStringLiteral(")") + analise;
}

void DeclaraFuncoesCompatibilidade(DataSet& Funcoes, platform::db::Database& Db)
{
    Funcoes.setDatabase(Db);
    Funcoes.setCommandText(QStringLiteral(
        "select P.AreaAtividadePerfilIdealID, P.AreaAtividadeID, A.Area from AreaAtividadePerfilIdeal P "
        "inner join AreaAtividade A on A.AreaAtividadeID = P.AreaAtividadeID and A.EmpresaID = :EmpresaID "
        "where P.EmpresaID = :EmpresaID and P.ValidadoCliente = 1 and P.AprovadoCliente = 1"));
    Funcoes.addField(QStringLiteral("AreaAtividadePerfilIdealID"), FieldType::Integer).visible = false;
    Funcoes.addField(QStringLiteral("AreaAtividadeID"), FieldType::Integer).visible = false;
    Funcoes.addField(QStringLiteral("Area"), FieldType::String, 500).label = QStringLiteral("Área de Atividade");
    for (int i = 1; i <= 3; ++i) {
        platform::db::Field& f = Funcoes.addInternalField(QStringLiteral("Opcaox%1").arg(i), FieldType::Float);
        f.label = QStringLiteral("Opção %1 (%)").arg(i);
        f.displayFormat = QStringLiteral("#,##0.00");
        const int campo = Funcoes.fieldIndex(f.name);
        Funcoes
            .addCalculatedField(QStringLiteral("Opcao%1").arg(i), FieldType::String,
                                [campo](const Record& r) -> QVariant {
                                    const QVariant v = r.value(campo);
                                    return v.isNull() ? QVariant() : QVariant(FormataPontuacao(v.toDouble()) + QStringLiteral(" %"));
                                })
            .visible = false;
    }
    Funcoes.setReadOnly(true);
    Funcoes.sortBy(QStringLiteral("Area"));
}

void CalculaFuncoesDoColaborador(DataSet& Funcoes, qint64 EmpresaID, int ColaboradorID,
                                 const std::function<void(const QString&, const QString&)>& ErroFuncao)
{
    Funcoes.close();
    Funcoes.clearFilter();
    Funcoes.setParam(QStringLiteral("EmpresaID"), EmpresaID);
    Funcoes.open();
    platform::db::Database* db = Funcoes.database();
    if (!db)
        throw platform::Error(QStringLiteral("A lista de funções não tem conexão."));
    PontuacoesEquipe notas(*db, EmpresaID);
    notas.LeAnalises({ColaboradorID});
    const int fArea = Funcoes.fieldIndex(QStringLiteral("AreaAtividadeID"));
    const int fNome = Funcoes.fieldIndex(QStringLiteral("Area"));
    QList<int> fOpcoes;
    for (const QString& c : CamposOpcaoFuncao())
        fOpcoes << Funcoes.fieldIndex(c);
    // Every listed function's options in one read; should it fail, each function asks again
    // below and reports the failure under its own name.
    {
        QList<int> areas;
        areas.reserve(Funcoes.recordCount());
        for (int r = 0; r < Funcoes.recordCount(); ++r)
            areas.append(Funcoes.value(r, fArea).toInt());
        try {
            notas.LeFuncoes(areas);
        } catch (const std::exception&) {
        }
    }
    for (int r = 0; r < Funcoes.recordCount(); ++r) {
        const int area = Funcoes.value(r, fArea).toInt();
        try {
            notas.LeFuncao(area);
            const QList<double> n = notas.Pontua(area, ColaboradorID);
            for (int i = 0; i < n.size() && i < fOpcoes.size(); ++i)
                Funcoes.setInternalValue(r, fOpcoes[i], n[i]);
        } catch (const std::exception& e) {
            if (ErroFuncao)
                ErroFuncao(Funcoes.value(r, fNome).toString(), platform::errorText(e));
        }
    }
}

// ---- The statements of the compatibility forms --------------------------------------------

QString SqlEmpresaCompatibilidade()
{
    return QStringLiteral("select EmpresaID, NomeFantasia from Empresa where EmpresaID = :EmpresaID");
}

QString SqlFamiliasComPerfilAprovado()
{
    return QStringLiteral("select F.FamiliaID, F.EmpresaID, F.Codigo, F.Familia, F.Descricao from Familia F "
                          "where F.EmpresaID = :EmpresaID and exists (select 1 from AreaAtividadePerfilIdeal P "
                          "inner join AreaAtividade A on A.AreaAtividadeID = P.AreaAtividadeID "
                          "where A.FamiliaID = F.FamiliaID and A.EmpresaID = :EmpresaID and P.EmpresaID = :EmpresaID "
                          "and P.ValidadoCliente = 1 and P.AprovadoCliente = 1)");
}

QString SqlFuncoesDaFamilia()
{
    return QStringLiteral("select AreaAtividadeID, EmpresaID, FamiliaID, Area from AreaAtividade "
                          "where EmpresaID = :EmpresaID and FamiliaID = :FamiliaID");
}

QString SqlOpcoesPerfilIdealFuncao()
{
    return QStringLiteral("select PC.PerfilIdealCargoID, PC.AreaAtividadePerfilIdealID, PC.Opcao, PC.A, PC.C, PC.E, PC.R, "
                          "PC.Observacao from PerfilIdealCargo PC inner join AreaAtividadePerfilIdeal P "
                          "on P.AreaAtividadePerfilIdealID = PC.AreaAtividadePerfilIdealID "
                          "inner join AreaAtividade A on A.AreaAtividadeID = P.AreaAtividadeID "
                          "where P.EmpresaID = :EmpresaID and A.EmpresaID = :EmpresaID and A.FamiliaID = :FamiliaID "
                          "and P.AreaAtividadeID = :AreaAtividadeID order by PC.Opcao, PC.PerfilIdealCargoID");
}
