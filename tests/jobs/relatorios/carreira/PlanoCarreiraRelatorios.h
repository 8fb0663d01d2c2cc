/*
 * Writes test rows straight into the tables through db(), and where a helper answers an id, it is
 * the generated key the next helper needs. The order of calls follows those keys: familia, titulo,
 * nivel; then funcao, liga and the choices made on that link; then pessoa, periodo, reajuste; and
 * equipe before membro. Helpers that take a company number write to the one given, so the same
 * calls fill the session company and the twin. An optional reference passed as 0 is stored as
 * null.
 */
#pragma once
// Fixture of the career-plan report tests: a main data module over a fresh database (a file,
// so that the module's connection and the test's see the same rows) with the session company
// (with a logo) and a twin company whose rows must never show, and helpers that write the job
// structure, levels, function links and their choices, people, periods, adjustments and teams
// directly. Clocks pinned to 2026-03-10 14:30.
#include "support/EmpresaGemea.h"

#include "platform/Money.h"

#include <QBuffer>
#include <QImage>

#include <memory>

namespace kvtest {

class PlanoCarreiraRelatoriosTest : public EmpresaGemeaTest {
protected:
    // A null QVariant that still carries the date type, so a missing date is bound as a typed null
    // rather than as an invalid variant.
    static QVariant semData() { return QVariant(QMetaType(QMetaType::QDate)); }
    // The integer counterpart, used below for optional references such as a person's title or a
    // team's leader.
    static QVariant semNumero() { return QVariant(QMetaType(QMetaType::Int)); }
    // Takes whole reais, not cents: 1500 is stored as R$ 1.500,00.
    static QVariant dinheiro(qint64 reais) { return platform::Money::fromWhole(reais).toDatabase(); }

    // Encodes a small plain picture in memory, so no image file is needed. The colour lets a test
    // give a person a photo that differs from the logo.
    static QByteArray jpeg(QColor cor = Qt::darkBlue)
    {
        QImage imagem(40, 20, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it must be filled before it is saved.
        imagem.fill(cor);
        QByteArray bytes;
        QBuffer b(&bytes);
        // QImage::save needs a device open for writing; the buffer then writes straight into
        // bytes.
        b.open(QIODevice::WriteOnly);
        imagem.save(&b, "JPG");
        return bytes;
    }

    // Both companies with a logo.
    platform::db::Params colunasEmpresa(bool sessao) const override
    {
        // The base fixture's columns are kept and the logo is added whatever sessao says.
        platform::db::Params colunas = EmpresaGemeaTest::colunasEmpresa(sessao);
        colunas.insert(QStringLiteral("Logotipo"), jpeg());
        return colunas;
    }
    // Takes back, for one company, the logo that colunasEmpresa gave it.
    void semLogo(int e)
    {
        db().execute(QStringLiteral("update Empresa set Logotipo = null where EmpresaID = :e"), {{"e", e}});
    }

    qint64 familia(int e, const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("Familia"), QStringLiteral("FamiliaID"), {{"EmpresaID", e}, {"Familia", nome}});
    }
    // The default code is the same for each title, so tests that need distinct codes pass their
    // own. With ocultar 1 the title is hidden, which the choice lists must respect.
    qint64 titulo(int e, qint64 f, const QString& nome, const QString& codigo = QStringLiteral("C1"), int ocultar = 0)
    {
        return db().insertReturningId(QStringLiteral("Titulo"), QStringLiteral("TituloID"),
                                      {{"EmpresaID", e}, {"FamiliaID", f}, {"Titulo", nome}, {"Codigo", codigo}, {"Ocultar", ocultar}});
    }
    // Levels count downwards: the highest one has ordem 1 and the entry level the largest number.
    // mes is the experience asked to enter the level. No company is written here; a level belongs
    // to one through its title.
    qint64 nivel(qint64 t, const QString& nome, int ordem, int mes, qint64 inicio, qint64 fim, int mesFim = 0)
    {
        return db().insertReturningId(QStringLiteral("TituloPlanoCarreira"), QStringLiteral("TituloPlanoCarreiraID"),
                                      {{"TituloID", t}, {"Titulo", nome}, {"Ordem", ordem}, {"Mes", mes}, {"MesFim", mesFim},
                                       {"SalarioInicio", dinheiro(inicio)}, {"SalarioFim", dinheiro(fim)}});
    }

    // A function of a family, linked to a level of a title.
    qint64 funcao(int e, qint64 f, const QString& nome)
    {
        return db().insertReturningId(QStringLiteral("AreaAtividade"), QStringLiteral("AreaAtividadeID"),
                                      {{"EmpresaID", e}, {"FamiliaID", f}, {"Area", nome}});
    }
    // The answered link id is what responsabilidade, generico and especialista take as ligacao.
    // nivelID should be a level of the same title t.
    qint64 liga(qint64 t, qint64 funcaoID, qint64 nivelID)
    {
        return db().insertReturningId(QStringLiteral("TituloAreaAtividade"), QStringLiteral("TituloAreaAtividadeID"),
                                      {{"TituloID", t}, {"AreaAtividadeID", funcaoID}, {"TituloPlanoCarreiraID", nivelID}});
    }
    // A responsibility of the function, chosen on the link.
    void responsabilidade(qint64 funcaoID, qint64 ligacao, const QString& texto)
    {
        // Two rows are needed: the activity belongs to the function, and the second row marks it
        // as chosen on the link. funcaoID must therefore be the function the link was made with.
        const qint64 a = db().insertReturningId(QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                                                {{"AreaAtividadeID", funcaoID}, {"Atividade", texto}});
        db().insertReturningId(QStringLiteral("TituloAreaAtividadeAtividade"), QStringLiteral("TAAAtividadeID"),
                               {{"TituloAreaAtividadeID", ligacao}, {"AtividadeID", a}});
    }
    // A knowledge item ('C') or skill ('H') of the function, chosen on the link; answers the
    // function's item (AreaAtividadeCHAGenericoID).
    qint64 generico(int e, qint64 funcaoID, qint64 ligacao, const QString& descricao, const QString& tipo)
    {
        // Three steps: the item itself, its place in the function, and its choice on the link.
        const qint64 g = db().insertReturningId(QStringLiteral("GenericoCHA"), QStringLiteral("GenericoCHAID"),
                                                {{"EmpresaID", e}, {"Descricao", descricao}, {"Tipo", tipo}});
        const qint64 ag = db().insertReturningId(QStringLiteral("AreaAtividadeCHAGenerico"), QStringLiteral("AreaAtividadeCHAGenericoID"),
                                                 {{"AreaAtividadeID", funcaoID}, {"GenericoCHAID", g}});
        db().insertReturningId(QStringLiteral("TAAAACHAGenerico"), QStringLiteral("TAAAACHAGenericoID"),
                               {{"AreaAtividadeCHAGenericoID", ag}, {"TituloAreaAtividadeID", ligacao}});
        // The middle key is answered because a specialist item hangs from the function's item, not
        // from the general one.
        return ag;
    }
    void especialista(int e, qint64 ag, qint64 ligacao, const QString& descricao)
    {
        // Same three steps as generico, but the middle row points to the knowledge item ag, so
        // generico has to run first.
        const qint64 es = db().insertReturningId(QStringLiteral("EspecialistaCHA"), QStringLiteral("EspecialistaCHAID"),
                                                 {{"EmpresaID", e}, {"Descricao", descricao}});
        const qint64 ae = db().insertReturningId(QStringLiteral("AreaAtividadeCHAEspecialista"),
                                                 QStringLiteral("AreaAtividadeCHAEspecialistaID"),
                                                 {{"AreaAtividadeCHAGenericoID", ag}, {"EspecialistaCHAID", es}});
        db().insertReturningId(QStringLiteral("TAAAACHAEspecialista"), QStringLiteral("TAAAACHAEspecialistaID"),
                               {{"AreaAtividadeCHAEspecialistaID", ae}, {"TituloAreaAtividadeID", ligacao}});
    }

    // Writes the person only. Without a call to periodo he has no employment and counts as a
    // candidate.
    int pessoa(int e, const QString& nome, qint64 t = 0, qint64 n = 0, const QByteArray& foto = {})
    {
        return int(db().insertReturningId(QStringLiteral("Colaborador"), QStringLiteral("ColaboradorID"),
                                          {{"EmpresaID", e},
                                           {"Nome", nome},
                                           {"Rejeitado", 0},
                                           {"Deficiente", 0},
                                           {"TituloID", t > 0 ? QVariant(t) : semNumero()},
                                           {"TituloPlanoCarreiraID", n > 0 ? QVariant(n) : semNumero()},
                                           {"Foto", foto.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(foto)}}));
    }
    // An employment period; open without a termination date. A salary below 0 is none.
    qint64 periodo(int e, int p, const QDate& admissao, qint64 salario, const QDate& rescisao = {})
    {
        // A salary of 0 is stored as a real zero and only a negative one as null, so both cases
        // can be tested. Calling this twice for a person without termination dates leaves him with
        // two open periods.
        return db().insertReturningId(QStringLiteral("ColaboradorAdmissaoRescisao"), QStringLiteral("ColaboradorAdmissaoRescisaoID"),
                                      {{"EmpresaID", e},
                                       {"ColaboradorID", p},
                                       {"Salario", salario < 0 ? platform::Money::nullDatabaseValue() : dinheiro(salario)},
                                       {"DataAdmissao", admissao},
                                       {"DataRescisao", rescisao.isValid() ? QVariant(rescisao) : semData()},
                                       {"Tipo", QStringLiteral("M")},
                                       {"DataInicioFerias", admissao}});
    }
    // Records the history line only; the person's current title and level stay as pessoa wrote
    // them, so a test has to keep the two consistent.
    void reajuste(int e, int p, qint64 periodoID, const QDate& data, qint64 tituloDe, qint64 tituloPara, qint64 nivelDe = 0,
                  qint64 nivelPara = 0)
    {
        db().insertReturningId(QStringLiteral("ColaboradorReajuste"), QStringLiteral("ColaboradorReajusteID"),
                               {{"EmpresaID", e},
                                {"ColaboradorID", p},
                                {"ColaboradorAdmissaoRescisaoID", periodoID},
                                {"Motivo", QStringLiteral("O")},
                                {"DataReajuste", data},
                                {"TituloIDDe", tituloDe > 0 ? QVariant(tituloDe) : semNumero()},
                                {"TituloIDPara", tituloPara > 0 ? QVariant(tituloPara) : semNumero()},
                                {"TituloPlanoCarreiraIDDe", nivelDe > 0 ? QVariant(nivelDe) : semNumero()},
                                {"TituloPlanoCarreiraIDPara", nivelPara > 0 ? QVariant(nivelPara) : semNumero()}});
    }
    // The leader is stored on the team row and does not become a member; membro adds him if a test
    // wants both.
    qint64 equipe(int e, const QString& nome, int lider = 0)
    {
        return db().insertReturningId(QStringLiteral("Equipe"), QStringLiteral("EquipeID"),
                                      {{"EmpresaID", e}, {"Nome", nome}, {"ColaboradorID", lider > 0 ? QVariant(lider) : semNumero()}});
    }
    void membro(qint64 eq, int p)
    {
        db().execute(QStringLiteral("insert into EquipeMembro (EquipeID, ColaboradorID) values (:e, :c)"), {{"e", eq}, {"c", p}});
    }

};

} // namespace kvtest
