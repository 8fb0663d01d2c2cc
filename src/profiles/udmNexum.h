#pragma once
// Profile data module: the profile-compatibility rules of the behavioural-profile
// subsystem live here. Created at start-up right after Tdm; its operations arrive with
// that subsystem.
#include "platform/GlobalInstance.h"

#include <QObject>

class TdmNexum;
extern TdmNexum* dmNexum;

class TdmNexum : public QObject {
    Q_OBJECT
public:
    explicit TdmNexum(QObject* parent = nullptr);
    ~TdmNexum() override;

private:
    platform::GlobalInstance<TdmNexum> m_global{dmNexum, this};
};

